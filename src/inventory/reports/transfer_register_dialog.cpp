/*
 * Prints transfers between locations as a register or as notes, from one set of boxes. It uses
 * four location boxes, the first pair for the sending side and the second for the receiving side,
 * and adds a range of document numbers. setUp() sets the period and the item range before filling
 * the report list, whose position later picks both the file and the title.
 */
#include "inventory/reports/transfer_register_dialog.h"

#include "inventory/reports/print_values.h"
#include "inventory/reports/stock_period.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/report_date.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlICTranRpt", TransferRegisterDialog);

TransferRegisterDialog::TransferRegisterDialog(QWidget* parent)
    : StockReportDialog({.widthTwips = 6000,
                         .heightTwips = 5600,
                         .locationBoxes = 4,
                         .highestLocation = QStringLiteral("99999")},
                        parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtDocNo{new QLineEdit(QStringLiteral("0"), this), new QLineEdit(QStringLiteral("999999"), this)},
      cboRpt(new QComboBox(this))
{
    auto* layout = new QGridLayout(this);
    // Each helper continues where the last one stopped: fields in rows 0 to 2, sending locations 3
    // and 4, receiving 5 and 6, items 7 and 8, document numbers 9 and 10, buttons 11.
    int row = addFieldRows(layout, 0, {{"Report:", cboRpt}, {"From Date:", dtpFromDate}, {"To Date:", dtpToDate}});
    // addLocationRows() knows only boxes 0 and 1 under fixed captions, so both pairs are placed
    // directly.
    row = addPairRows(layout, row, {"Transfer From :", "To Loc ID:"}, {txtLocID[0], txtLocID[1]},
                      {cmdFindLoc[0], cmdFindLoc[1]});
    row = addPairRows(layout, row, {"Transfer To:", "To Loc ID:"}, {txtLocID[2], txtLocID[3]},
                      {cmdFindLoc[2], cmdFindLoc[3]});
    row = addItemRows(layout, row);
    row = addFieldRows(layout, row, {{"From Doc No.:", txtDocNo[0]}, {"To Doc No.:", txtDocNo[1]}});
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
}

void TransferRegisterDialog::setUp()
{
    setStockPeriod(openConnection(), dtpFromDate, dtpToDate);
    // The base setUp() writes only the upper item, so an empty lower box leaves the range open at
    // its start.
    txtItemID[0]->clear();
    StockReportDialog::setUp();
    cboRpt->addItems({"Transfer Register", "Transfer Note"});
    cboRpt->setCurrentIndex(0);
}

common::ReportLaunch TransferRegisterDialog::printLaunch() const
{
    common::ReportLaunch launch;
    // Only position 0 means the register; whatever else is current prints the note.
    const bool registerChosen = cboRpt->currentIndex() == 0;
    launch.reportSource = registerChosen ? "ICTrans.rpt" : "ICTrInv.rpt";
    launch.reportTitle = registerChosen ? "Transfer Register" : "Transfer Note";
    // The dates pass through reportDate() here, whereas rangeParameters() hands them over as they
    // are. The suffix 1 marks the sending locations and 2 the receiving ones.
    launch.parameters = {
        {"FROMDATE", widgets::reportDate(dtpFromDate->date())},
        {"TODATE", widgets::reportDate(dtpToDate->date())},
        {"FROMDOC", whole32(txtDocNo[0]->text())},
        {"TODOC", whole32(txtDocNo[1]->text())},
        {"FROMLOC1", whole32(txtLocID[0]->text())},
        {"TOLOC1", whole32(txtLocID[1]->text())},
        {"FROMLOC2", whole32(txtLocID[2]->text())},
        {"TOLOC2", whole32(txtLocID[3]->text())},
        {"FROMITEM", txtItemID[0]->text()},
        {"TOITEM", txtItemID[1]->text()},
    };
    return launch;
}

}  // namespace inventory
