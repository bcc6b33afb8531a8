#pragma once

#include "inventory/reports/stock_report_dialog.h"

namespace inventory {

// Purchase history (ctlRecHis): receipts over a date range whose item and
// supplier names contain the texts typed, blanks around them dropped.
class PurchaseHistoryDialog : public StockReportDialog {
    Q_OBJECT

public:
    explicit PurchaseHistoryDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QLineEdit* txtItem;
    QLineEdit* txtParty;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;
};

}  // namespace inventory
