#pragma once

#include "inventory/reports/stock_report_dialog.h"

class QComboBox;
class QLabel;

namespace widgets {
class DatePicker;
}

namespace inventory {

// The transaction summary (ctlTransSum): the stock as of a date, or the
// ledger rows of one document type over a date range, in quantities or
// values ("ICSTKCT.rpt"). One wrapper serves every print.
class TransactionSummaryDialog : public StockReportDialog {
    Q_OBJECT

public:
    explicit TransactionSummaryDialog(QWidget* parent = nullptr);

    QComboBox* cboTrans;
    QComboBox* cboType;
    QLabel* Label3;
    QLabel* Label4;
    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QLineEdit* txtDescp;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;

private:
    void transactionChosen();
};

}  // namespace inventory
