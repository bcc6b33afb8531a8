/*
 * Adds a period to the common ReportWindow and fills in two of its hooks. prepare refreshes the
 * stored promise statuses, and printLaunch hands the chosen dates to promiseReportLaunch, which
 * formats them. Both dates start at today.
 */
#include "shell/forms/promises/promise_report_window.h"

#include "database/promise_status.h"
#include "shell/forms/promises/promise_report.h"
#include "widgets/date_picker.h"

#include <QFormLayout>

namespace shell::forms {

PromiseReportWindow::PromiseReportWindow(CompanySession& session, QWidget* parent)
    : ReportWindow(session, "frmCustPR", QStringLiteral("Customer Promises Report"), QStringLiteral("&Print"), parent),
      dtpFromDate(new widgets::DatePicker(QDate::currentDate(), this)),
      dtpToDate(new widgets::DatePicker(QDate::currentDate(), this))
{
    dtpFromDate->setObjectName(QStringLiteral("dtpFromDate"));
    dtpToDate->setObjectName(QStringLiteral("dtpToDate"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("From Date:"), dtpFromDate);
    fields->addRow(QStringLiteral("To Date:"), dtpToDate);
    layOut(fields);
}

void PromiseReportWindow::prepare(db::Connection& connection)
{
    database::sp_PromiseStatus(connection);
}

// The dates are read at the time of the call, so later changes to the pickers count. Their order
// is not checked here.
common::ReportLaunch PromiseReportWindow::printLaunch() const
{
    return promiseReportLaunch(dtpFromDate->date(), dtpToDate->date());
}

}  // namespace shell::forms
