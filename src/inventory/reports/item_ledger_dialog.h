#pragma once

#include "inventory/reports/stock_ledger_dialog.h"

class QCheckBox;

namespace inventory {

// The item ledger (ctlItemLedger): the movements of a range of items, or of
// serial numbers, at a range of locations over a date range, in one of four
// files titled "Items Ledger". One wrapper serves every print.
class ItemLedgerDialog : public StockLedgerDialog {
    Q_OBJECT

public:
    explicit ItemLedgerDialog(QWidget* parent = nullptr);

    QCheckBox* chkQ;
    QCheckBox* chkE;
    QCheckBox* chkNeg;
    QCheckBox* chkSrNo;

    common::ReportLaunch printLaunch() const override;

protected:
    QString itemTable() const override;
    bool serialMode() const override;

private:
    void serialClicked();
};

}  // namespace inventory
