#include "inventory/reports/consolidated_stock_dialog.h"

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

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlConsStock", ConsolidatedStockDialog);

ConsolidatedStockDialog::ConsolidatedStockDialog(QWidget* parent)
    : StockReportDialog({.widthTwips = 5900, .heightTwips = 5200, .highestLocation = QStringLiteral("99999")},
                        parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtDescp(new QLineEdit(this)),
      chkSeg2(new QCheckBox(QStringLiteral("Segment 2 Only"), this)),
      chkSum(new QCheckBox(QStringLiteral("Summary"), this)),
      chkGrp(new QCheckBox(QStringLiteral("Suppress Group Totals"), this)),
      chkZero(new QCheckBox(QStringLiteral("Do not print zero balances"), this))
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("From Date:"), this), 0, 0);
    layout->addWidget(dtpFromDate, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("To Date:"), this), 1, 0);
    layout->addWidget(dtpToDate, 1, 1);
    int row = addLocationRows(layout, addItemRows(layout, 2));
    layout->addWidget(new QLabel(QStringLiteral("Description:"), this), row, 0);
    layout->addWidget(txtDescp, row++, 1, 1, 2);
    for (QCheckBox* option : {chkSeg2, chkSum, chkGrp, chkZero})
        layout->addWidget(option, row++, 0, 1, 3);
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
    followLowerItem();
    followLowerLocation();
    connect(chkSeg2, &QCheckBox::clicked, this, [this] {
        chkSum->setEnabled(!chkSeg2->isChecked());
        chkGrp->setEnabled(!chkSeg2->isChecked());
    });
}

void ConsolidatedStockDialog::setUp()
{
    setStockPeriod(openConnection(), dtpFromDate, dtpToDate);
    StockReportDialog::setUp();
}

common::ReportLaunch ConsolidatedStockDialog::printLaunch() const
{
    common::ReportLaunch launch;
    if (chkSeg2->isChecked())
        launch.reportSource = "ICCONSeg2.rpt";
    else
        launch.reportSource = chkSum->isChecked() ? "ICCONSS.rpt" : "ICCONS.rpt";
    launch.reportTitle = "Consolidated Stock";
    launch.parameters = {
        {"FROMDATE", dtpFromDate->date()},
        {"TODATE", dtpToDate->date()},
        {"FROMITEM", txtItemID[0]->text()},
        {"TOITEM", txtItemID[1]->text()},
        {"FROMLOC", whole32(txtLocID[0]->text())},
        {"TOLOC", whole32(txtLocID[1]->text())},
        {"DESCP", txtDescp->text()},
        {"NOZERO", chkZero->isChecked()},
        {"NOGRP", chkGrp->isChecked()},
    };
    return launch;
}

}  // namespace inventory
