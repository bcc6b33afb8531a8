#pragma once

#include "inventory/reports/stock_report_dialog.h"

class QComboBox;

namespace widgets {
class DatePicker;
}

namespace inventory {

// The stock taking sheet (ctlStkSheet): the stock of a range of items per
// location as of a date within a range of quantities, as a sheet to count
// on or valued at the last purchase rate. One wrapper serves every print.
class StockSheetDialog : public StockReportDialog {
    Q_OBJECT

public:
    explicit StockSheetDialog(QWidget* parent = nullptr);

    QComboBox* cboRpt;
    widgets::DatePicker* dtpToDate;
    std::array<QLineEdit*, 2> txtStock;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;
};

}  // namespace inventory
