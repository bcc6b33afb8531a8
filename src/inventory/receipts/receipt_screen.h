/*
 * Declares the entry screen for stock documents, one class whose boxes, grid and typed lines show
 * a single document at a time. The document type set on it selects which kind it handles, and the
 * loaded keys remember which stored document is on view. Data goes into the boxes through
 * showDocument and setLines, and comes back out of them through documentShown. Takes from an order
 * or a receipt share showTake, which gets the reading step and the take's own step as functions.
 */
#pragma once

#include "core/decimal.h"
#include "finder/finder.h"
#include "inventory/receipts/receipt_document.h"
#include "inventory/receipts/receipt_line.h"
#include "inventory/receipts/receipt_refusal.h"
#include "inventory/receipts/receipt_take_store.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"
#include "widgets/typed_lines.h"

#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Forward declarations are enough here because the class holds these only as pointers; a source
// file that calls into one of them must include its header itself.
class QCheckBox;
class QPoint;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace common {
class Inventory;
}
namespace widgets {
class CodeEdit;
class DataGrid;
class DatePicker;
}  // namespace widgets

namespace inventory::receipts {

class ItemCostAdapter;
class ReceiptStore;

// ctlICREC: receipts from vendors, returns to vendors and opening stock,
// chosen by DocumentType. What it computes and stores lives in
// ReceiptDocument and ReceiptStore; the screen binds the boxes to them.
class ReceiptScreen : public widgets::ModuleControl {
    Q_OBJECT
    Q_PROPERTY(bool AllowEdit MEMBER allowEdit_)
    Q_PROPERTY(core::Decimal TaxRate MEMBER taxRate_)
    Q_PROPERTY(core::Decimal TaxRateAdditional MEMBER taxRateAdditional_)
    Q_PROPERTY(int DocumentType READ documentType WRITE setDocumentType)
    Q_PROPERTY(core::Decimal M_Freight MEMBER freight_)
    Q_PROPERTY(bool m_Sort MEMBER sortByDescription_)
    Q_PROPERTY(QString m_search MEMBER search_)

public:
    explicit ReceiptScreen(QWidget* parent = nullptr);
    // Declared here and defined out of line because inventory_ and costing_ are unique_ptrs to
    // types this header only forward declares. Destroying them needs the complete types, so an
    // inline default would fail to compile wherever those are not included.
    ~ReceiptScreen() override;

    // The property system sees a plain int, so the enum is cast on the way out.
    int documentType() const { return int(type_); }
    void setDocumentType(int type);

    // Every widget pointer starts null, so code that can run before the widgets are assigned must
    // not dereference them.
    QLineEdit* txtLocID = nullptr;
    QPushButton* cmdFindLoc = nullptr;
    QLineEdit* txtLocName = nullptr;
    QLineEdit* txtDocNo = nullptr;
    QPushButton* cmdFindDoc = nullptr;
    widgets::DatePicker* dtpDocDate = nullptr;
    widgets::CodeEdit* txtAccountID = nullptr;
    QPushButton* cmdFind = nullptr;
    QLineEdit* txtAccName = nullptr;
    QLineEdit* txtSubAccID = nullptr;
    QPushButton* cmdSLFind = nullptr;
    QLineEdit* txtSubAccName = nullptr;
    QCheckBox* chkReg = nullptr;
    QLineEdit* txtNarration = nullptr;
    QLineEdit* txtIGPNo = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QCheckBox* chkBillDate = nullptr;
    widgets::DatePicker* dtpBillDate = nullptr;
    QLineEdit* txtPODocNo = nullptr;
    QPushButton* cmdFindPo = nullptr;
    QPushButton* cmdPORef = nullptr;
    QLineEdit* txtOrdNo = nullptr;
    QGroupBox* frmRec = nullptr;
    QLineEdit* txtRecDocNo = nullptr;
    QPushButton* cmdRefRec = nullptr;
    widgets::DataGrid* grdDetail = nullptr;
    QLineEdit* txtTotalQty = nullptr;
    QLineEdit* txtTotalAmt = nullptr;
    QLineEdit* txtInclTax = nullptr;
    QLineEdit* txtFreight = nullptr;
    QLineEdit* txtWHTax = nullptr;
    QLineEdit* txtBillAmt = nullptr;
    QCheckBox* chkInclTax = nullptr;
    QCheckBox* chkWHTax = nullptr;
    QPushButton* cmdPrintGLVoucher = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void setUp() override;

private:
    QString caption() const;
    void clearForm();
    bool checkLocation();
    bool checkVendorAccount();
    bool checkVendorEntry();
    bool loadDocument();
    void showDocument(const ReceiptDocument& document);
    // Returns a fresh document by value and is const, so reading the screen cannot reassign its
    // members.
    ReceiptDocument documentShown() const;
    // Taken by value, so a caller finished with its vector can move it in rather than copy the
    // lines.
    void setLines(std::vector<ReceiptLine> lines);
    void showTotals();
    void takeTypedFreight();
    // The rule of a changed cell on the line; false when the column has none.
    bool applyCellRule(ReceiptLine& line, int col);
    void lineChanged(int col);
    void lineWritten();
    bool lineIsValid();
    void lookUpCell(int col);
    void showGridMenu(const QPoint& at);
    void searchDescriptions();
    void reloadSorted(bool byDescription);
    void takeOrder();
    void takeReceipt();
    // Shows what a take read: its vendor, narration, tax and lines, after
    // the take's own step; `notFound` when it read nothing.
    void showTake(const std::function<std::optional<DocumentTake>()>& read, const QString& notFound,
                  const std::function<void(const DocumentTake&)>& ownStep);
    void save();
    void showRefusal(const ReceiptRefusal& refusal);
    void remove();
    ReceiptStore store();

    DocumentType type_ = DocumentType::Receipt;
    // This and the other MEMBER properties are written straight into their fields, with no setter
    // run. A new tax rate or freight therefore refreshes nothing by itself, unlike DocumentType,
    // which goes through setDocumentType.
    bool allowEdit_ = false;
    core::Decimal taxRate_;
    core::Decimal taxRateAdditional_;
    core::Decimal freight_;
    bool sortByDescription_ = false;
    QString search_;
    bool costView_ = false;
    bool formReady_ = false;
    int calculatorColumn_ = 0;
    // Starts at -1, which no zero-based row can equal, while column 0 could be a real one.
    int calculatorRow_ = -1;
    core::Decimal withholdingPercent_;
    // The document the load showed, by its kept key; 0 when none.
    std::int64_t loadedDocNo_ = 0;
    std::int64_t loadedLocId_ = 0;
    std::int64_t voucherDetId_ = 0;
    // Members are destroyed in reverse order, so costing_ goes before inventory_; keep this order
    // if the adapter refers to the inventory.
    std::unique_ptr<common::Inventory> inventory_;
    std::unique_ptr<ItemCostAdapter> costing_;
    finder::Finder finder_;
    widgets::TypedLines<ReceiptLine> lines_;
    widgets::FieldValidator validator_;
    // The vendor's labels and boxes, which an opening has none of.
    std::vector<QWidget*> vendorFields_;
};

}  // namespace inventory::receipts
