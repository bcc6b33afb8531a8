#pragma once

#include "finder/finder.h"
#include "pos/receipts/receipt_document.h"
#include "pos/receipts/receipt_grids.h"
#include "pos/receipts/receipt_outcome.h"
#include "widgets/cls_tb.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"


#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace common {
class Company;
class Inventory;
class POS;
}  // namespace common
namespace widgets {
class DataGrid;
class DatePicker;
}  // namespace widgets

namespace pos {

class ReceiptStore;
struct ReceiptReport;
struct StoredReceipt;

// ctlPYRec: money received from customers. Entry mode writes new open
// receipts, editing mode (AllowEdit) changes free receipts, cashier mode
// (OnlyStatusUpdate) completes open receipts and prints. The field set
// follows both flags, whatever order the host sets them in. The screen
// binds its boxes to a ReceiptDocument; what is computed and stored lives
// in the receipt classes beside it.
class ReceiptScreen : public widgets::ModuleControl {
    Q_OBJECT
    Q_PROPERTY(bool AllowEdit READ allowEdit WRITE setAllowEdit)
    Q_PROPERTY(bool OnlyStatusUpdate READ onlyStatusUpdate WRITE setOnlyStatusUpdate)

public:
    explicit ReceiptScreen(QWidget* parent = nullptr);
    ~ReceiptScreen() override;

    bool allowEdit() const { return allowEdit_; }
    void setAllowEdit(bool allow);
    bool onlyStatusUpdate() const { return onlyStatusUpdate_; }
    void setOnlyStatusUpdate(bool only);

    // What prints a completion's reports: the report wrapper, or a test's recording.
    using ReportPrinter = std::function<void(db::Connection&, const std::vector<ReceiptReport>&)>;
    void setReportPrinter(ReportPrinter printer) { printReports_ = std::move(printer); }

    QLineEdit* txtLocID = nullptr;
    QPushButton* cmdFindLoc = nullptr;
    QLineEdit* txtLocName = nullptr;
    QLineEdit* txtRecID = nullptr;
    QPushButton* cmdFindRec = nullptr;
    QPushButton* cmdNewDoc = nullptr;
    widgets::DatePicker* dtpDocDate = nullptr;
    QLineEdit* txtDocNo = nullptr;
    QPushButton* cmdFindDoc = nullptr;
    QLineEdit* txtCustLocID = nullptr;
    QPushButton* cmdCustLocID = nullptr;
    QLineEdit* txtCustLocName = nullptr;
    QLineEdit* txtTypeID = nullptr;
    QPushButton* cmdFindType = nullptr;
    QLineEdit* txtTypeDes = nullptr;
    QLineEdit* txtCustID = nullptr;
    QPushButton* cmdFindCust = nullptr;
    QLineEdit* txtCustName = nullptr;
    QLineEdit* txtToBeRec = nullptr;
    QLineEdit* txtRec = nullptr;
    QCheckBox* chkPDC = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QTabWidget* SSTab1 = nullptr;
    widgets::DataGrid* grdPaym = nullptr;
    QLineEdit* txtDueAmt = nullptr;
    QLineEdit* txtSurchAmt = nullptr;
    QLineEdit* txtServiceChrgs = nullptr;
    QLineEdit* txtDisc = nullptr;
    QLabel* lblDeffAmt = nullptr;
    QLineEdit* txtDeffAmt = nullptr;
    QLabel* lblDeffDate = nullptr;
    widgets::DatePicker* dtpDeffDate = nullptr;
    QLineEdit* txtMinAmt = nullptr;
    QLineEdit* txtMaxAmt = nullptr;
    QLineEdit* txtLedPr = nullptr;
    QLineEdit* txtLedRt = nullptr;
    QLineEdit* txtLedBal = nullptr;
    widgets::DataGrid* grdInst = nullptr;
    QLineEdit* txtCashR = nullptr;
    QLineEdit* txtCashRcvd = nullptr;
    QLineEdit* txtBalance = nullptr;
    QLineEdit* txtComNo = nullptr;
    QComboBox* cboStatus = nullptr;

protected:
    void setUp() override;

private:
    // The deferred date's "no date".
    static inline const QDate kNoDeferredDate{1900, 1, 1};

    void buildForm();
    void bindDocument();
    QString caption() const;
    bool cashierMode() const { return onlyStatusUpdate_; }
    void applyFieldSet();
    void clearForm();
    ReceiptStore store();
    bool locationLeft();
    bool customerLocationLeft();
    bool typeLeft();
    bool customerLeft();
    bool validateTransactionType();
    bool validateCustomer();
    void lookUpCustomer();
    void statusChosen();
    void postDatedClicked();
    void switchPostDatedFields();
    void showPostDated(bool ticked);
    void showCharges();
    void showTotals();
    void loadInstallments();
    void showInstalments();
    core::Decimal debtorBalance();

    void paymentModeTyped(int col);
    bool paymentLineAccepted();
    void computePaymentTotals();

    bool loadDocument();
    void showDocument();
    void save();
    bool saveDocument();
    bool savePostDatedCheques();
    bool completeReceipt();
    void printCompletion(const StoredReceipt& receipt);
    void remove();
    // Runs a change of the stored receipt with Retry and Cancel; a change
    // refused is told, and true only when it was done.
    bool changed(ReceiptChangeKind kind, const std::function<ReceiptOutcome()>& change);

    bool allowEdit_ = false;
    bool onlyStatusUpdate_ = false;
    bool surchargeRight_ = false;
    bool discountRight_ = false;
    bool allowRefund_ = false;
    ReceiptDocument document_;
    std::unique_ptr<common::Company> company_;
    std::unique_ptr<common::POS> pos_;
    std::unique_ptr<common::Inventory> inventory_;
    finder::Finder finder_;
    PaymentRows paymentRows_;
    InstalmentRows instalmentRows_;
    std::array<widgets::ClsTB, 9> numericBoxes_;
    widgets::FieldValidator validator_;
    ReportPrinter printReports_;
};

}  // namespace pos
