#pragma once

#include "inventory/reports/stock_report_dialog.h"

class QCheckBox;

namespace widgets {
class DatePicker;
}

namespace inventory {

// The item ledger (ctlItemLedger): the movements of a range of items, or of
// serial numbers, at a range of locations over a date range, in one of four
// files titled "Items Ledger". One wrapper serves every print.
class ItemLedgerDialog : public StockReportDialog {
    Q_OBJECT

public:
    explicit ItemLedgerDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QLineEdit* txtDescp;
    QCheckBox* chkQ;
    QCheckBox* chkE;
    QCheckBox* chkNeg;
    QCheckBox* chkSrNo;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;
    QString itemTable() const override;
    bool serialMode() const override;

private:
    void serialClicked();
};

}  // namespace inventory
