#include "gl/reports/unposted_right.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "security/security.h"

namespace gl {

bool mayPrintUnposted(const db::Connection* company, const QString& user)
{
    if (!company)
        return false;
    try {
        security::Security security;
        security.init();
        security.setReturnConnectionString(company->connectionString());
        return security.returnRights(user, QStringLiteral("UNPSTCHK"), QStringLiteral("Allow Print of Unposted Entries"),
                                     QStringLiteral("Accounts"), QStringLiteral("Reports"), 1);
    } catch (const core::Error&) {
        return false;
    }
}

}  // namespace gl
