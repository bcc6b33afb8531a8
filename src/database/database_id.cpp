#include "database/database_id.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <exception>
#include <limits>

namespace database {

std::int32_t getDbId(db::Connection& connection) noexcept
{
    try {
        db::Query query(connection, "SELECT DbID FROM GLSetup");
        query.exec();
        if (!query.next() || query.isNull("DbID"))
            return 0;
        const std::int64_t id = query.integer("DbID");
        if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max())
            return 0;
        return static_cast<std::int32_t>(id);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace database
