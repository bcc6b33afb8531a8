/*
 * Lets the user choose a period and a description and turns them into the launch of the report
 * ESTK.rpt. The constructor builds the three fields and gives them to the base window's layOut;
 * printLaunch later reads them as they stand at that moment. Nothing is stored in between, so the
 * widgets are the only state.
 */
#include "shell/forms/emptystock/empty_stock_window.h"

#include "widgets/date_picker.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

namespace shell::forms {

// Both dates start at today, so an untouched window asks for a period of one day.
EmptyStockWindow::EmptyStockWindow(CompanySession& session, QWidget* parent)
    : ReportWindow(session, "frmEStock", QStringLiteral("Empty Items Stock"), QStringLiteral("&Print"), parent),
      FromDate(new widgets::DatePicker(QDate::currentDate(), this)),
      ToDate(new widgets::DatePicker(QDate::currentDate(), this)),
      txtDescp(new QLineEdit(this))
{
    FromDate->setObjectName(QStringLiteral("FromDate"));
    ToDate->setObjectName(QStringLiteral("ToDate"));
    txtDescp->setObjectName(QStringLiteral("txtDescp"));
    txtDescp->setMaxLength(50);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("From Date:"), FromDate);
    fields->addRow(QStringLiteral("To Date:"), ToDate);
    fields->addRow(QStringLiteral("Description:"), txtDescp);
    layOut(fields);
}

common::ReportLaunch EmptyStockWindow::printLaunch() const
{
    // The item and location ranges are the window's own: every item, and
    // the locations the report's 16-bit bounds were set to.
    common::ReportLaunch launch;
    launch.reportSource = QStringLiteral("ESTK.rpt");
    launch.reportTitle = QStringLiteral("Empty Stocks");
    // The item bounds are texts in the dashed form of an item code, while the location bounds are
    // wrapped as std::int16_t: a plain 999 would make a QVariant holding an int instead.
    launch.parameters = {{QStringLiteral("FROMDATE"), FromDate->date()},
                         {QStringLiteral("TODATE"), ToDate->date()},
                         {QStringLiteral("FROMITEM"), QStringLiteral("00-00-00-0000")},
                         {QStringLiteral("TOITEM"), QStringLiteral("99-99-99-9999")},
                         {QStringLiteral("FROMLOC"), QVariant::fromValue(std::int16_t{0})},
                         {QStringLiteral("TOLOC"), QVariant::fromValue(std::int16_t{999})},
                         {QStringLiteral("DESCP"), txtDescp->text()}};
    return launch;
}

}  // namespace shell::forms
