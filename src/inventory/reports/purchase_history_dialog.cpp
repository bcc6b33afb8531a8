/*
 * Asks for a date range and two name fragments and builds the purchase history launch from them.
 * The design passed to the base turns off the item pair and the location boxes, so the form lays
 * out its own fields. setUp fills the dates, and printLaunch reads the widgets at the moment it is
 * called.
 */
#include "inventory/reports/purchase_history_dialog.h"

#include "widgets/control_registry.h"
#include "widgets/date_picker.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlRecHis", PurchaseHistoryDialog);

PurchaseHistoryDialog::PurchaseHistoryDialog(QWidget* parent)
    : StockReportDialog({.widthTwips = 6000,
                         .heightTwips = 2400,
                         .itemPair = false,
                         .locationBoxes = 0,
                         .wrapper = common::ReportLauncher::Wrapper::NewEachPrint},
                        parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtItem(new QLineEdit(this)),
      txtParty(new QLineEdit(this))
{
    cmdPrint->setText(QStringLiteral("Print"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("From Date:"), this), 0, 0);
    layout->addWidget(dtpFromDate, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("To Date:"), this), 0, 2);
    layout->addWidget(dtpToDate, 0, 3);
    // The row that addFieldRows returns is not used: the buttons stand at a fixed row 3, so a
    // further field means moving them down.
    addFieldRows(layout, 1, {{"Item Name Contains:", txtItem}, {"Supplier Name Contains:", txtParty}});
    layout->addWidget(cmdPrint, 3, 2);
    layout->addWidget(cmdClose, 3, 3);
}

void PurchaseHistoryDialog::setUp()
{
    // With a start in 1900, an untouched form is in practice limited only by today's date.
    dtpFromDate->setDate(QDate(1900, 1, 1));
    dtpToDate->setDate(QDate::currentDate());
}

common::ReportLaunch PurchaseHistoryDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = "rechist.rpt";
    launch.reportTitle = "Purchase History";
    // A name box holding only blanks is trimmed to an empty text, the same as one left untouched.
    launch.parameters = {
        {"FROMDATE", dtpFromDate->date()},
        {"TODATE", dtpToDate->date()},
        {"ITEM", txtItem->text().trimmed()},
        {"PARTY", txtParty->text().trimmed()},
    };
    return launch;
}

}  // namespace inventory
