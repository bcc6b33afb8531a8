#pragma once

#include "common/report_wrapper/report_launch.h"

#include <QDate>

namespace shell::forms {

// "PSCUSP.rpt" for the promises due from `from` to `to`, the dates as
// "mm/dd/yyyy" text.
common::ReportLaunch promiseReportLaunch(QDate from, QDate to);

}  // namespace shell::forms
