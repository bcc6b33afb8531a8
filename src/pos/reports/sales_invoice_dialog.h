#pragma once

#include "common/company.h"
#include "pos/reports/pos_report_dialog.h"

#include <array>

class QComboBox;

namespace pos {

// The sales invoice reprint (ctlPSSLINV): the invoices of a range of
// locations and documents in one of three formats, with the company's
// address as loaded at first focus. One wrapper serves every print.
class SalesInvoiceDialog : public PosReportDialog {
    Q_OBJECT

public:
    explicit SalesInvoiceDialog(QWidget* parent = nullptr);

    std::array<QLineEdit*, 2> txtLocID;
    std::array<QPushButton*, 2> cmdFindLoc;
    std::array<QLineEdit*, 2> txtDocNo;
    QComboBox* cboRpt;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;

private:
    common::Company company_;
};

}  // namespace pos
