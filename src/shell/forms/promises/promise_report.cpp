/*
 * Builds the launch description for the customer promises report: the report file, its title and
 * the period, passed as two text parameters under fixed names.
 */
#include "shell/forms/promises/promise_report.h"

#include "core/date_formats.h"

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

}  // namespace shell::forms
