/*
 * Prints stock movements by document type, or the stock itself, in quantities or values from a
 * single report file. The two combo boxes decide what is shown: their texts form the title and
 * their positions go to the report as numbers. The choice of transaction also switches the date
 * fields between a range and a single date. setUp() fills the lists after the constructor has
 * connected that switch, and printLaunch() reads everything at the click.
 */
#include "inventory/reports/transaction_summary_dialog.h"

#include "common/inventory.h"
#include "core/error.h"
#include "inventory/reports/print_values.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlTransSum", TransactionSummaryDialog);

TransactionSummaryDialog::TransactionSummaryDialog(QWidget* parent)
    : StockReportDialog({.widthTwips = 6000, .heightTwips = 4600, .highestLocation = QStringLiteral("999999")},
                        parent),
      cboTrans(new QComboBox(this)),
      cboType(new QComboBox(this)),
      Label3(new QLabel(QStringLiteral("From Date:"), this)),
      Label4(new QLabel(QStringLiteral("To Date:"), this)),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtDescp(new QLineEdit(this))
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Transaction Type:"), this), 0, 0);
    layout->addWidget(cboTrans, 0, 1);
    layout->addWidget(cboType, 0, 2);
    layout->addWidget(Label3, 1, 0);
    layout->addWidget(dtpFromDate, 1, 1);
    layout->addWidget(Label4, 2, 0);
    layout->addWidget(dtpToDate, 2, 1);
    // Items take rows 3 and 4, locations 5 and 6, which leaves 7 for the description and 8 for the
    // buttons.
    int row = addLocationRows(layout, addItemRows(layout, 3));
    layout->addWidget(new QLabel(QStringLiteral("Description:"), this), row, 0);
    layout->addWidget(txtDescp, row++, 1, 1, 2);
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
    // Connected while the list is still empty: the first entry added in setUp() moves the index
    // from -1 to 0, which runs transactionChosen() and opens the dialog with the single date.
    connect(cboTrans, &QComboBox::currentIndexChanged, this, &TransactionSummaryDialog::transactionChosen);
}

void TransactionSummaryDialog::setUp()
{
    common::Inventory inventory;
    inventory.setConnection(openConnection());
    try {
        inventory.storeOptions();
    } catch (const core::Error&) {
        // The dates are read on their own below.
    }
    // An invalid date leaves the picker as it was.
    for (widgets::DatePicker* picker : {dtpFromDate, dtpToDate}) {
        const QDate today = inventory.currentDate();
        if (today.isValid())
            picker->setDate(today);
    }
    StockReportDialog::setUp();
    // Entry 8 is the assembly waste, listed without a text.
    cboTrans->addItems({"Stock", "Purchases", "Purchase Returns", "Transfers In", "Consumptions", "Transfers Out",
                        "Sale/Sale Returns", "Productions", "", "RM Consumed (Assemblies)"});
    cboTrans->setCurrentIndex(0);
    cboType->addItems({"Quantitative", "Value Wise"});
    cboType->setCurrentIndex(0);
}

void TransactionSummaryDialog::transactionChosen()
{
    // Entry 0, "Stock", is a balance on one day, so only the upper date is offered and its label
    // changes to suit.
    const bool stock = cboTrans->currentIndex() == 0;
    Label4->setText(stock ? QStringLiteral("As of Date:") : QStringLiteral("To Date:"));
    Label3->setVisible(!stock);
    dtpFromDate->setVisible(!stock);
}

common::ReportLaunch TransactionSummaryDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = "ICSTKCT.rpt";
    // For example, "Value Wise" and "Purchases" give "Value Wise Purchases". The same text goes to
    // the ReportFor formula.
    launch.reportTitle = cboType->currentText() + u' ' + cboTrans->currentText();
    launch.formulas = {{"ReportFor", launch.reportTitle}};
    // FROMDATE goes also while the from date is hidden.
    launch.parameters = rangeParameters(dtpFromDate, dtpToDate, txtDescp);
    launch.parameters.emplace_back("SHOWVAL", short16(cboType->currentIndex()));
    // DOCTYPE is the position in the list, so "Transfers In" sends 3 and "RM Consumed
    // (Assemblies)" sends 9. Entries can't be reordered or removed, the blank one included,
    // without changing the numbers after them.
    launch.parameters.emplace_back("DOCTYPE", short16(cboTrans->currentIndex()));
    return launch;
}

}  // namespace inventory
