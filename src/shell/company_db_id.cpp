#include "shell/company_db_id.h"

#include "platform/db/query.h"
#include "shell/company_session.h"

namespace shell {

std::int32_t companyDbId(CompanySession& session)
{
    try {
        db::Query setup(session.openedConnection(), QStringLiteral("SELECT DbID FROM GLSetup"));
        setup.exec();
        if (setup.next())
            return std::int32_t(setup.integer(QStringLiteral("DbID")));
    } catch (...) {
        // A missing table or connection gives no id.
    }
    return 0;
}

}  // namespace shell
