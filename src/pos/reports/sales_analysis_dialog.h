#pragma once

#include "common/inventory.h"
#include "pos/reports/sales_range_dialog.h"

class QCheckBox;
class QComboBox;

namespace pos {

// The sales analysis (ctlSalesAnalysis): the sale lines in the ranges, in
// a reporting unit, grouped by the description or a segment name. Filters
// through parameters only; one wrapper serves every print.
class SalesAnalysisDialog : public SalesRangeDialog {
    Q_OBJECT

public:
    explicit SalesAnalysisDialog(QWidget* parent = nullptr);

    QLineEdit* txtUOM;
    QPushButton* cmdUnit;
    QComboBox* cboFilter;
    QLineEdit* txtDescr;
    QLineEdit* txtRptTitle;
    QCheckBox* chkShCrt;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;

private:
    common::Inventory inventory_;
};

}  // namespace pos
