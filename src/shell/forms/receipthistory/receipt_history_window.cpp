/*
 * Adds a date range and two name fragments to the common ReportWindow and turns them into the
 * parameters of the purchase history report. The constructor arranges the fields and their tab
 * order, and printLaunch reads them at the time of the call.
 */
#include "shell/forms/receipthistory/receipt_history_window.h"

#include "widgets/date_picker.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::forms {

ReceiptHistoryWindow::ReceiptHistoryWindow(CompanySession& session, QWidget* parent)
    : ReportWindow(session, "frmRecHist", QStringLiteral("Receipt History"), QStringLiteral("Print"), parent),
      dtpFromDate(new widgets::DatePicker(QDate::currentDate(), this)),
      dtpToDate(new widgets::DatePicker(QDate::currentDate(), this)),
      txtItem(new QLineEdit(this)),
      txtParty(new QLineEdit(this))
{
    dtpFromDate->setObjectName(QStringLiteral("dtpFromDate"));
    dtpToDate->setObjectName(QStringLiteral("dtpToDate"));
    txtItem->setObjectName(QStringLiteral("txtItem"));
    txtParty->setObjectName(QStringLiteral("txtParty"));
    auto* dates = new QHBoxLayout;
    auto* from = new QFormLayout;
    from->addRow(QStringLiteral("From Date:"), dtpFromDate);
    auto* to = new QFormLayout;
    to->addRow(QStringLiteral("To Date:"), dtpToDate);
    dates->addLayout(from);
    dates->addLayout(to);
    auto* names = new QFormLayout;
    names->addRow(QStringLiteral("Item Name Contains:"), txtItem);
    names->addRow(QStringLiteral("Supplier Name Contains:"), txtParty);
    auto* fields = new QVBoxLayout;
    fields->addLayout(dates);
    fields->addLayout(names);
    // The fields go into the base window before the tab order is set, which also takes in its
    // Print and Close buttons.
    layOut(fields);
    // The names come first; the dates, at the top, last.
    QWidget* const order[] = {txtItem, txtParty, cmdPrint, cmdClose, dtpFromDate, dtpToDate};
    // Each step links a neighbouring pair, so the six widgets need five calls, from txtItem to
    // txtParty up to dtpFromDate to dtpToDate.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // Strong focus lets both buttons be reached by Tab as well as by a click, as their place in
    // the order needs.
    cmdPrint->setFocusPolicy(Qt::StrongFocus);
    cmdClose->setFocusPolicy(Qt::StrongFocus);
    txtItem->setFocus();
}

common::ReportLaunch ReceiptHistoryWindow::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = QStringLiteral("rechist.rpt");
    launch.reportTitle = QStringLiteral("Purchase History");
    // The dates are passed as QDate values, not as text. A name box left empty is still passed, as
    // empty text, so the report gets all four parameters each time.
    launch.parameters = {{QStringLiteral("FROMDATE"), dtpFromDate->date()},
                         {QStringLiteral("TODATE"), dtpToDate->date()},
                         {QStringLiteral("ITEM"), txtItem->text().trimmed()},
                         {QStringLiteral("PARTY"), txtParty->text().trimmed()}};
    return launch;
}

}  // namespace shell::forms
