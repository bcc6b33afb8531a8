/*
 * Adds four tick boxes to the stock ledger form and picks the report file from them. Clicks keep
 * the enabled boxes and the item boxes' mask in step, and printLaunch adds SRNO to the parameters
 * the base gathers. itemTable and serialMode read chkSrNo at each call, so no separate mode has to
 * be kept in step.
 */
#include "inventory/reports/item_ledger_dialog.h"

#include "core/code_mask.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"

#include <QCheckBox>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlItemLedger", ItemLedgerDialog);

ItemLedgerDialog::ItemLedgerDialog(QWidget* parent)
    : StockLedgerDialog({.widthTwips = 5900, .heightTwips = 5200, .highestLocation = QStringLiteral("999999")},
                        parent),
      chkQ(new QCheckBox(QStringLiteral("Quantitative Only."), this)),
      chkE(new QCheckBox(QStringLiteral("Empty Stock"), this)),
      chkNeg(new QCheckBox(QStringLiteral("Display only negative item ledger"), this)),
      chkSrNo(new QCheckBox(QStringLiteral("Ledger for Serial No."), this))
{
    chkQ->setChecked(true);
    // clicked does not fire for setChecked, so the first state is set by hand to match the handler
    // below.
    chkNeg->setEnabled(false);
    layOut({chkQ, chkE, chkNeg, chkSrNo});
    connect(chkQ, &QCheckBox::clicked, this, [this] {
        chkNeg->setEnabled(!chkQ->isChecked());
        chkE->setEnabled(chkQ->isChecked());
    });
    connect(chkSrNo, &QCheckBox::clicked, this, &ItemLedgerDialog::serialClicked);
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
    // An empty mask lifts the item code pattern so that serial numbers can be typed; unticking
    // puts the pattern back.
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
    // A disabled box keeps its tick, so each branch reads only its own box: with chkQ ticked, a
    // leftover tick in chkNeg has no effect.
    if (chkQ->isChecked())
        launch.reportSource = chkE->isChecked() ? "icledgqe.rpt" : "icledgq.rpt";
    else
        launch.reportSource = chkNeg->isChecked() ? "ICLEDGN.rpt" : "ICLEDG.rpt";
    launch.reportTitle = "Items Ledger";
    launch.parameters = ledgerParameters();
    launch.parameters.emplace_back("SRNO", chkSrNo->isChecked());
    return launch;
}

}  // namespace inventory
