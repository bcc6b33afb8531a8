#pragma once

#include "pos/reports/receipt_range_dialog.h"

namespace pos {

// The payment receipts summary (ctlPyRecRpt): the summary by completing
// user and mode, or the receipts by user and mode under a formula the
// screen writes. A new wrapper for every print.
class PaymentReceiptsDialog : public ReceiptRangeDialog {
    Q_OBJECT

public:
    explicit PaymentReceiptsDialog(QWidget* parent = nullptr);

    QComboBox* cboRpt;

    common::ReportLaunch printLaunch() const override;
    // The selection of the receipts by user and mode; the location boxes
    // read strictly (throws core::Error).
    QString userAndModeFormula() const;

protected:
    void setUp() override;
};

// The payment collections report (ctlPyRecDet): the summary's ranges and a
// transaction type. One wrapper serves every print.
class PaymentCollectionsDialog : public ReceiptRangeDialog {
    Q_OBJECT

public:
    explicit PaymentCollectionsDialog(QWidget* parent = nullptr);

    QComboBox* cboTypeID;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;
};

}  // namespace pos
