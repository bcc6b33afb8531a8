/*
 * Reads one setup value and turns every failure into 0, so a caller cannot tell a missing id from
 * a failed read.
 */
#include "database/database_id.h"

#include "platform/db/column_conversion.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <exception>
#include <limits>

namespace database {

std::int32_t getDbId(db::Connection& connection) noexcept
{
    try {
        const QVariant value = db::scalarPrepared(connection, "SELECT DbID FROM GLSetup");
        if (value.isNull())
            return 0;
        const auto id = db::toInteger(value);
        // Checked before the cast: 2147483648 does not fit 32 bits and would otherwise come back
        // as another id.
        if (!id || *id < std::numeric_limits<std::int32_t>::min() || *id > std::numeric_limits<std::int32_t>::max())
            return 0;
        return static_cast<std::int32_t>(*id);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace database
