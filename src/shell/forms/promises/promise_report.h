#pragma once

#include "common/report_wrapper/report_launch.h"

#include <QDate>

namespace db {
class Connection;
}

namespace shell::forms {

// "PSCUSP.rpt" for the promises due from `from` to `to`, the dates as
// "mm/dd/yyyy" text.
common::ReportLaunch promiseReportLaunch(QDate from, QDate to);

// Brings the promises' status up to date (sp_PromiseStatus) and previews
// the report on `report`.
void printPromises(common::VReport& report, db::Connection& connection, QDate from, QDate to);

}  // namespace shell::forms
