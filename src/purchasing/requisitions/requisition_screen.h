#pragma once

#include "purchasing/requisitions/requisition_document.h"
#include "docscreen/document_screen.h"
#include "widgets/typed_lines.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace widgets {
class OptionalDatePicker;
}

namespace purchasing::requisitions {

class RequisitionStore;

enum RequisitionColumn { Remarks = 5, QtyInHand = 6, QtyRequired = 7 };

// The requisition screen (QvREQ.ctlREQ) on the document screen frame: a
// location's lines of items asked for, with the stock it holds and what is
// still required. Numbering, checks and storage are the store's.
class RequisitionScreen : public docscreen::DocumentScreen {
    Q_OBJECT
    // A requisition carries no tax: the host's rates are taken and dropped.
    Q_PROPERTY(core::Decimal TaxRate READ noTaxRate WRITE dropTaxRate)
    Q_PROPERTY(core::Decimal TaxRateAdditional READ noTaxRate WRITE dropTaxRate)

public:
    static constexpr const char* kProgId = "QvREQ.ctlREQ";

    explicit RequisitionScreen(QWidget* parent = nullptr);
    ~RequisitionScreen() override;

    widgets::TypedLines<RequisitionLine>& lines() { return lines_; }

    widgets::OptionalDatePicker* dtpArrivalDate = nullptr;
    QLineEdit* txtNarration = nullptr;
    QLineEdit* txtOrdNo = nullptr;  // hidden: REQH.ReqNo carried from a load to its save
    QLineEdit* txtTotalQty = nullptr;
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
    void cellChanged(int col) override;

private:
    core::Decimal noTaxRate() const { return {}; }
    void dropTaxRate(core::Decimal) {}
    RequisitionDocument document() const;
    void print();
    void save();
    void remove();

    widgets::TypedLines<RequisitionLine> lines_;
    std::unique_ptr<RequisitionStore> store_;
};

}  // namespace purchasing::requisitions
