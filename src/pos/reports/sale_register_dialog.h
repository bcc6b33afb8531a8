#pragma once

#include "pos/reports/sales_range_dialog.h"

class QComboBox;

namespace pos {

// The sales register (ctlSaleRegister): the register, the document-wise
// detail, the instalments and the returns over ranges of dates, types,
// customers, locations, documents, items and tax classes. A new wrapper
// serves each print.
class SaleRegisterDialog : public SalesRangeDialog {
    Q_OBJECT

public:
    explicit SaleRegisterDialog(QWidget* parent = nullptr);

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
