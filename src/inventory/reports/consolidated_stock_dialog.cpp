/*
 * Offers the consolidated stock report over the ranges of the ledger dialog and picks one of three
 * report files by its tick boxes. The constructor adds the boxes and ties two of them to the
 * first; printLaunch reads them at print time and adds two flags to the parameters from
 * ledgerParameters.
 */
#include "inventory/reports/consolidated_stock_dialog.h"

#include "widgets/control_registry.h"

#include <QCheckBox>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlConsStock", ConsolidatedStockDialog);

ConsolidatedStockDialog::ConsolidatedStockDialog(QWidget* parent)
    : StockLedgerDialog({.widthTwips = 5900, .heightTwips = 5200, .highestLocation = QStringLiteral("99999")},
                        parent),
      chkSeg2(new QCheckBox(QStringLiteral("Segment 2 Only"), this)),
      chkSum(new QCheckBox(QStringLiteral("Summary"), this)),
      chkGrp(new QCheckBox(QStringLiteral("Suppress Group Totals"), this)),
      chkZero(new QCheckBox(QStringLiteral("Do not print zero balances"), this))
{
    layOut({chkSeg2, chkSum, chkGrp, chkZero});
    // The signal answers the user's clicks, not setChecked, so code that sets the tick has to
    // enable or grey the other two itself.
    connect(chkSeg2, &QCheckBox::clicked, this, [this] {
        chkSum->setEnabled(!chkSeg2->isChecked());
        chkGrp->setEnabled(!chkSeg2->isChecked());
    });
}

common::ReportLaunch ConsolidatedStockDialog::printLaunch() const
{
    common::ReportLaunch launch;
    // Tested first because a greyed box keeps its tick: with both "Segment 2 Only" and "Summary"
    // ticked, the segment report is printed.
    if (chkSeg2->isChecked())
        launch.reportSource = "ICCONSeg2.rpt";
    else
        launch.reportSource = chkSum->isChecked() ? "ICCONSS.rpt" : "ICCONS.rpt";
    launch.reportTitle = "Consolidated Stock";
    launch.parameters = ledgerParameters();
    // NOGRP follows the tick even while the box is greyed.
    launch.parameters.emplace_back("NOZERO", chkZero->isChecked());
    launch.parameters.emplace_back("NOGRP", chkGrp->isChecked());
    return launch;
}

}  // namespace inventory
