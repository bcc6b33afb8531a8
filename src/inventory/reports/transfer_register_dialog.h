#pragma once

#include "inventory/reports/stock_report_dialog.h"

class QComboBox;

namespace inventory {

// The transfer register and the transfer note (ctlICTranRpt): one
// selection of transfers (dates, numbers, sending locations 0-1, receiving
// locations 2-3, items) printed as either file.
class TransferRegisterDialog : public StockReportDialog {
    Q_OBJECT

public:
    explicit TransferRegisterDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    std::array<QLineEdit*, 2> txtDocNo;
    QComboBox* cboRpt;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;
};

}  // namespace inventory
