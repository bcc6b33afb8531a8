#pragma once

#include "pos/reports/pos_report_dialog.h"

#include <array>

class QComboBox;

namespace widgets {
class CodeEdit;
class DatePicker;
}

namespace pos {

// The sales register (ctlSaleRegister): the register, the document-wise
// detail, the instalments and the returns over ranges of dates, types,
// customers, locations, documents, items and tax classes. A new wrapper
// serves each print.
class SaleRegisterDialog : public PosReportDialog {
    Q_OBJECT

public:
    explicit SaleRegisterDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    std::array<QLineEdit*, 2> txtTypeID;
    std::array<QPushButton*, 2> cmdTypeID;
    std::array<QLineEdit*, 2> txtSubAccID;
    std::array<QPushButton*, 2> cmdFindSubAcc;
    std::array<QLineEdit*, 2> txtLocID;
    std::array<QPushButton*, 2> cmdFindLoc;
    std::array<QLineEdit*, 2> txtDocNo;
    std::array<widgets::CodeEdit*, 2> txtItemID;
    std::array<QPushButton*, 2> cmdFindItem;
    QLineEdit* txtFromSTax;
    QLineEdit* txtToSTax;
    QComboBox* cboAddSTax;
    QComboBox* cboReport;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;

private:
    QString conditions() const;
};

}  // namespace pos
