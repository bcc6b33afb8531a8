#include "shell/forms/promises/promise_report.h"

#include "core/date_formats.h"
#include "database/promise_status.h"

namespace shell::forms {

common::ReportLaunch promiseReportLaunch(QDate from, QDate to)
{
    common::ReportLaunch launch;
    launch.reportSource = QStringLiteral("PSCUSP.rpt");
    launch.reportTitle = QStringLiteral("Customer Promises");
    launch.parameters = {{QStringLiteral("FROMDATE"), core::reportDateMonthFirst(from)},
                         {QStringLiteral("TODATE"), core::reportDateMonthFirst(to)}};
    return launch;
}

void printPromises(common::VReport& report, db::Connection& connection, QDate from, QDate to)
{
    database::sp_PromiseStatus(connection);
    common::launchReport(report, connection, promiseReportLaunch(from, to));
}

}  // namespace shell::forms
