#pragma once

#include "inventory/reports/stock_report_dialog.h"

class QComboBox;

namespace inventory {

// Gate pass details (ctlGPRpt): the lines of inward or outward passes; for
// outward ones non-returnable or returnable, and of these all, completed or
// pending. A hidden list keeps its choice and is still sent.
class GatePassDetailsDialog : public StockReportDialog {
    Q_OBJECT

public:
    explicit GatePassDetailsDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QLineEdit* txtDescp;
    QComboBox* cboRptType;
    QComboBox* cboGPType;
    QComboBox* cboStatus;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;

private:
    void showDependentLists();
};

}  // namespace inventory
