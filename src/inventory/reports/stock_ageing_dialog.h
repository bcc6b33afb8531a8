#pragma once

#include "inventory/reports/stock_report_dialog.h"

namespace widgets {
class DatePicker;
}

namespace inventory {

// The stock ageing (ctlSTKAG): the stock of a range of items per location
// as of a date, within a range of quantities, spread by the age of its
// latest receipts over four periods and the rest ("ICSTKAG.rpt"). One
// wrapper serves every print.
class StockAgeingDialog : public StockReportDialog {
    Q_OBJECT

public:
    explicit StockAgeingDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpToDate;
    std::array<QLineEdit*, 2> txtStock;
    QLineEdit* txtDescp;
    std::array<QLineEdit*, 4> txtA1;
    QLineEdit* txtLast;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;
};

}  // namespace inventory
