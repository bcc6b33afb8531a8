#pragma once

#include "inventory/reports/stock_ledger_dialog.h"

class QCheckBox;

namespace inventory {

// The consolidated stock (ctlConsStock): opening, received, issued and
// closing of a range of items per location over a date range, in detail,
// summed per item, or per second item-code segment. One wrapper serves
// every print.
class ConsolidatedStockDialog : public StockLedgerDialog {
    Q_OBJECT

public:
    explicit ConsolidatedStockDialog(QWidget* parent = nullptr);

    QCheckBox* chkSeg2;
    QCheckBox* chkSum;
    QCheckBox* chkGrp;
    QCheckBox* chkZero;

    common::ReportLaunch printLaunch() const override;
};

}  // namespace inventory
