#pragma once

#include "inventory/reports/stock_report_dialog.h"

class QCheckBox;

namespace widgets {
class DatePicker;
}

namespace inventory {

// The consolidated stock (ctlConsStock): opening, received, issued and
// closing of a range of items per location over a date range, in detail,
// summed per item, or per second item-code segment. One wrapper serves
// every print.
class ConsolidatedStockDialog : public StockReportDialog {
    Q_OBJECT

public:
    explicit ConsolidatedStockDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QLineEdit* txtDescp;
    QCheckBox* chkSeg2;
    QCheckBox* chkSum;
    QCheckBox* chkGrp;
    QCheckBox* chkZero;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;
};

}  // namespace inventory
