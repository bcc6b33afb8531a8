#pragma once

#include "pos/reports/customer_range_dialog.h"

class QCheckBox;
class QComboBox;

namespace widgets {
class DatePicker;
}

namespace pos {

// The overdue instalments (ctlOverDue) as of one date, in detail or summed
// per customer, with conditions on the hire customers appended to the
// file's own formula. One wrapper serves every print.
class OverdueInstalmentsDialog : public CustomerRangeDialog {
    Q_OBJECT

public:
    explicit OverdueInstalmentsDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpToDate;
    std::array<QLineEdit*, 2> txtOldSL;
    std::array<QLineEdit*, 2> txtArea;
    QComboBox* cboSort;
    std::array<QLineEdit*, 2> txtInst;
    QComboBox* cboRpt;
    QCheckBox* chkHide;
    QLineEdit* txtAdd;

    common::ReportLaunch printLaunch() const override;
    // The conditions on the old numbers, the sort, the areas and the
    // address, in that order; a range at its defaults adds none. Throws
    // core::Error for a changed range box that is no whole number.
    QString conditions() const;

protected:
    void setUp() override;
};

// The instalments coming due (ctlCDue) between two dates. One wrapper
// serves every print.
class ComingDueInstalmentsDialog : public CustomerRangeDialog {
    Q_OBJECT

public:
    explicit ComingDueInstalmentsDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QLineEdit* const txtTypeID1;
    QLineEdit* const txtTypeID2;
    QLineEdit* const txtLocID1;
    QLineEdit* const txtLocID2;
    QLineEdit* const txtSubAccID1;
    QLineEdit* const txtSubAccID2;
    QLineEdit* txtOldSL1;
    QLineEdit* txtOldSL2;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;
};

}  // namespace pos
