#include "shell/company_db_id.h"

#include "database/database_id.h"
#include "shell/company_session.h"

#include <exception>

namespace shell {

std::int32_t companyDbId(CompanySession& session)
{
    try {
        return database::getDbId(session.openedConnection());
    } catch (const std::exception&) {
        // No open company, or one that cannot be opened, gives no id.
        return 0;
    }
}

}  // namespace shell
