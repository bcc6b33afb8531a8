/*
 * Decides whether a user may print unposted entries by asking the security module, which is given
 * the company's connection string, and narrows a report launch to posted lines; neither function
 * keeps any state.
 */
#include "gl/reports/unposted_right.h"

#include "common/report_wrapper/report_launch.h"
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

void selectPostedOnly(common::ReportLaunch& launch)
{
    launch.selection = common::ReportLaunch::Selection::AppendToFileOwn;
    // Begins with " And " because it is appended to the formula already in the report file.
    launch.selectionFormula = QStringLiteral(" And {GLTRV.Posted}=true");
}

}  // namespace gl
