#pragma once

#include "inventory/reports/stock_report_dialog.h"

class QCheckBox;
class QComboBox;

namespace widgets {
class DatePicker;
}

namespace inventory {

// The activities report (ctlDailyActivity): the stock ledger rows of a
// location range over a date range, by document or system date, of one
// document kind and one user or all ("ICTRAN.rpt"). Every print takes a
// new wrapper.
class ActivitiesDialog : public StockReportDialog {
    Q_OBJECT

public:
    explicit ActivitiesDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QComboBox* cboDocDesc;
    QComboBox* cboDispType;
    QComboBox* cboUser;
    QCheckBox* chkSum;

    common::ReportLaunch printLaunch() const override;
    QString selectionFormula() const;

protected:
    void setUp() override;
};

}  // namespace inventory
