#include "inventory/reports/item_ledger_dialog.h"

#include "core/code_mask.h"
#include "inventory/reports/print_values.h"
#include "inventory/reports/stock_period.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlItemLedger", ItemLedgerDialog);

ItemLedgerDialog::ItemLedgerDialog(QWidget* parent)
    : StockReportDialog({.widthTwips = 5900, .heightTwips = 5200, .highestLocation = QStringLiteral("999999")},
                        parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtDescp(new QLineEdit(this)),
      chkQ(new QCheckBox(QStringLiteral("Quantitative Only."), this)),
      chkE(new QCheckBox(QStringLiteral("Empty Stock"), this)),
      chkNeg(new QCheckBox(QStringLiteral("Display only negative item ledger"), this)),
      chkSrNo(new QCheckBox(QStringLiteral("Ledger for Serial No."), this))
{
    chkQ->setChecked(true);
    chkNeg->setEnabled(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("From Date:"), this), 0, 0);
    layout->addWidget(dtpFromDate, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("To Date:"), this), 1, 0);
    layout->addWidget(dtpToDate, 1, 1);
    int row = addLocationRows(layout, addItemRows(layout, 2));
    layout->addWidget(new QLabel(QStringLiteral("Description:"), this), row, 0);
    layout->addWidget(txtDescp, row++, 1, 1, 2);
    for (QCheckBox* option : {chkQ, chkE, chkNeg, chkSrNo})
        layout->addWidget(option, row++, 0, 1, 3);
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
    followLowerItem();
    followLowerLocation();
    connect(chkQ, &QCheckBox::clicked, this, [this] {
        chkNeg->setEnabled(!chkQ->isChecked());
        chkE->setEnabled(chkQ->isChecked());
    });
    connect(chkSrNo, &QCheckBox::clicked, this, &ItemLedgerDialog::serialClicked);
}

void ItemLedgerDialog::setUp()
{
    setStockPeriod(openConnection(), dtpFromDate, dtpToDate);
    StockReportDialog::setUp();
}

QString ItemLedgerDialog::itemTable() const
{
    return serialMode() ? QStringLiteral("iclotlist") : QStringLiteral("ICITEMV");
}

bool ItemLedgerDialog::serialMode() const
{
    return chkSrNo->isChecked();
}

void ItemLedgerDialog::serialClicked()
{
    if (chkSrNo->isChecked()) {
        for (widgets::CodeEdit* box : txtItemID)
            box->setInputMask(QString());
        txtItemID[0]->clear();
    } else {
        for (widgets::CodeEdit* box : txtItemID)
            box->setInputMask(widgets::CodeEdit::inputMaskFor(core::itemCodeMask()));
    }
}

common::ReportLaunch ItemLedgerDialog::printLaunch() const
{
    common::ReportLaunch launch;
    if (chkQ->isChecked())
        launch.reportSource = chkE->isChecked() ? "icledgqe.rpt" : "icledgq.rpt";
    else
        launch.reportSource = chkNeg->isChecked() ? "ICLEDGN.rpt" : "ICLEDG.rpt";
    launch.reportTitle = "Items Ledger";
    launch.parameters = {
        {"FROMDATE", dtpFromDate->date()},
        {"TODATE", dtpToDate->date()},
        {"FROMITEM", txtItemID[0]->text()},
        {"TOITEM", txtItemID[1]->text()},
        {"FROMLOC", whole32(txtLocID[0]->text())},
        {"TOLOC", whole32(txtLocID[1]->text())},
        {"DESCP", txtDescp->text()},
        {"SRNO", chkSrNo->isChecked()},
    };
    return launch;
}

}  // namespace inventory
