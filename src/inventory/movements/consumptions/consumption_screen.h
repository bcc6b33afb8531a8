#pragma once

#include "inventory/movements/consumptions/consumption_document.h"
#include "docscreen/document_screen.h"
#include "widgets/typed_lines.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace inventory::consumptions {

class ConsumptionStore;

enum ConsumptionColumn { SerialNo = 5, EngineNo = 6, TotalCost = 7, Bags = 8 };

// The consumption and stock adjustment screen (QvCONS.ctlCons, host
// frmCons) on the document screen frame: a cost centre and a location over
// lines of items consumed, costed by the engine or, for an adjustment, at
// the cost typed. Checks, costs and saving are the store's.
class ConsumptionScreen : public docscreen::DocumentScreen {
    Q_OBJECT

public:
    static constexpr const char* kProgId = "QvCONS.ctlCons";

    explicit ConsumptionScreen(QWidget* parent = nullptr);
    ~ConsumptionScreen() override;

    widgets::TypedLines<ConsumptionLine>& lines() { return lines_; }

    QLineEdit* txtCCID = nullptr;
    QPushButton* cmdFindCC = nullptr;
    QLineEdit* txtCCName = nullptr;
    QLineEdit* txtNarration = nullptr;
    QLineEdit* txtOrdNo = nullptr;
    QComboBox* cboType = nullptr;
    QLineEdit* txtTotalQty = nullptr;
    QLineEdit* txtBagsQty = nullptr;

protected:
    void setUp() override;
    void resetHeader() override;
    void resetDate() override;
    void computeTotals() override;
    bool loadDocument(std::int32_t docNo) override;
    database::NumberScope numberScope() const override;
    finder::Lookup documentFinderLookup() override;
    bool checkLocation() override;
    bool lineMayBeCommitted() override;

private:
    ConsumptionDocument document() const;
    bool checkCostCentre();
    void typeChosen(int index);
    void save();
    void remove();
    // Tells the user; the focus goes to the box the refusal names.
    void showRefusal(const ConsumptionRefusal& refusal);

    widgets::TypedLines<ConsumptionLine> lines_;
    std::unique_ptr<ConsumptionStore> store_;
};

}  // namespace inventory::consumptions
