#pragma once

#include "pos/reports/pos_report_dialog.h"

class QComboBox;

namespace pos {

// The payment slip reprint (ctlPySlip): one receipt's slip in one of the
// three slip files, with the values the cashier's completion prints.
// One wrapper serves every print.
class PaymentSlipDialog : public PosReportDialog {
    Q_OBJECT

public:
    explicit PaymentSlipDialog(QWidget* parent = nullptr);

    QLineEdit* txtLocID;
    QLineEdit* txtRecID;
    QComboBox* cboRpt;

    // Throws core::Error for a box that is no whole number and for a
    // receipt the location does not hold.
    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;
};

}  // namespace pos
