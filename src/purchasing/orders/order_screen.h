#pragma once

#include "purchasing/orders/order_document.h"
#include "docscreen/document_screen.h"
#include "widgets/typed_lines.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace widgets {
class CodeEdit;
class OptionalDatePicker;
}

namespace purchasing::orders {

class OrderStore;

enum OrderColumn { Rate = 5, Amount = 6, TaxPer = 7, TaxAmount = 8, SerialNo = 9, EngineNo = 10, OrderColumns = 26 };

// The purchase order screen (QvPO.ctlPO) on the document screen frame: a
// vendor and its sub ledger over lines priced per stock unit with the
// items' five taxes; pulls a requisition of the location, completes it and
// prints the order. Checks, numbering and storage are the store's.
class OrderScreen : public docscreen::DocumentScreen {
    Q_OBJECT

public:
    static constexpr const char* kProgId = "QvPO.ctlPO";

    explicit OrderScreen(QWidget* parent = nullptr);
    ~OrderScreen() override;

    widgets::TypedLines<OrderLine>& lines() { return lines_; }
    bool linesReady() const { return linesReady_; }

    QLineEdit* txtTempDocNo = nullptr;
    QPushButton* cmdTemp = nullptr;
    widgets::CodeEdit* txtAccountID = nullptr;
    QPushButton* cmdFind = nullptr;
    QLineEdit* txtAccName = nullptr;
    QLineEdit* txtSubAccID = nullptr;
    QPushButton* cmdSLFind = nullptr;
    QLineEdit* txtSubAccName = nullptr;
    widgets::OptionalDatePicker* dtpArrivalDate = nullptr;
    QLineEdit* txtNarration = nullptr;
    QLineEdit* txtReqNo = nullptr;
    QPushButton* cmdRqnF = nullptr;
    QPushButton* cmdPORef = nullptr;
    QLineEdit* txtOrdNo = nullptr;
    QCheckBox* chkReg = nullptr;
    QCheckBox* chkInclTax = nullptr;
    QLineEdit* txtInclTax = nullptr;
    QLineEdit* txtTotalQty = nullptr;
    QLineEdit* txtTotalAmt = nullptr;
    QPushButton* cmdCmpReq = nullptr;
    QLineEdit* txtBillAmt = nullptr;
    QPushButton* cmdPrint = nullptr;

protected:
    void setUp() override;
    void resetHeader() override;
    void computeTotals() override;
    bool loadDocument(std::int32_t docNo) override;
    void documentLoaded() override;
    database::NumberScope numberScope() const override;
    finder::Lookup documentFinderLookup() override;
    void itemLookedUp(const std::optional<database::FoundItem>& item) override;
    void unitLookedUp() override;
    void cellChanged(int col) override;
    bool lineMayBeCommitted() override;

private:
    OrderDocument document() const;
    bool taxed() const;
    // The current line's taxes from its amount (ComputeLineTax).
    void computeLineTax(OrderLine& line) const;
    // Runs a step on the line in edit and shows the cells it computes.
    void changeLine(const std::function<void(OrderLine&)>& change, std::vector<int> computed);
    void recomputeAllTaxes();
    bool checkAccount();
    bool checkSubLedger();
    void showSupplier(const QString& accountId, std::int64_t subAccId);
    void useTemplate();
    void pullRequisition();
    void completeRequisition();
    void print();
    void save();
    void remove();

    widgets::TypedLines<OrderLine> lines_;
    std::unique_ptr<OrderStore> store_;
    // True once a load or a pull has filled the lines; false before, while
    // one fills them and after a load that found nothing.
    bool linesReady_ = false;
    bool committingLookup_ = false;
};

}  // namespace purchasing::orders
