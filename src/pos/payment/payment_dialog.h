#pragma once

#include "finder/finder.h"
#include "pos/payment/payment_lines.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}
namespace widgets {
class ClsTB;
class DataGrid;
}

namespace pos {

struct Payment;

// The payment dialog of a sale (frmRec, "Payment Receipt"): the payment
// lines of the money taken now, checked against the least and the most.
class PaymentDialog : public QDialog {
    Q_OBJECT

public:
    // Opens on its own connection from the payment's; the stored lines of
    // an edited sale's receipt are loaded.
    explicit PaymentDialog(Payment& payment);
    ~PaymentDialog() override;

    const PaymentLines& lines() const { return lines_; }

private:
    void buildLayout();
    void setUpGrid();
    void lookUpMode();
    void findMode();
    bool lineAccepted();
    void computeTotals();
    void showBalance();
    void linesDeleted();
    void save();
    void cancel();

    Payment& payment_;
    std::unique_ptr<db::Connection> connection_;
    PaymentLines lines_{PaymentLinesOptions::saleDialog()};
    finder::Finder finder_;
    widgets::DataGrid* grdPaym_ = nullptr;
    QLineEdit* txtReceivable_ = nullptr;
    QLineEdit* txtMaxReceivable_ = nullptr;
    QLineEdit* txtTotalAmt_ = nullptr;
    QCheckBox* chkPDC_ = nullptr;
    QLineEdit* txtCashR_ = nullptr;
    QLineEdit* txtCashRcvd_ = nullptr;
    QLineEdit* txtBalance_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    widgets::ClsTB* cashReceivedBox_ = nullptr;
    PaymentTotals totals_;
};

}  // namespace pos
