#pragma once

#include "inventory/assembly/assembly_document.h"
#include "docscreen/document_screen.h"
#include "widgets/typed_lines.h"

#include <memory>

class QTabWidget;

namespace costing {
class EngineCosting;
}

namespace inventory::assembly {

class AssemblyStore;

enum AssemblyColumn { WasteItem = 5, SerialNo = 6, EngineNo = 7, Cost = 8 };

// The assembly screen (QvICASMB.ctlAssembly) on the document screen frame:
// a location's production run, components on "Raw Material" and produced
// items and waste on "Produced Items", filled from a bill of materials or
// typed. Checks, costs, saving and the fill are the store's.
class AssemblyScreen : public docscreen::DocumentScreen {
    Q_OBJECT

public:
    static constexpr const char* kProgId = "QvICASMB.ctlAssembly";
    // The right that shows "Print Voucher".
    static constexpr const char* kVoucherRight = "ICRECVCH";

    explicit AssemblyScreen(QWidget* parent = nullptr);
    ~AssemblyScreen() override;

    widgets::TypedLines<AssemblyLine>& components() { return components_; }
    widgets::TypedLines<AssemblyLine>& produced() { return produced_; }

    QLineEdit* txtBomID = nullptr;
    QPushButton* cmdBOMID = nullptr;
    QLineEdit* txtBomQty = nullptr;
    QPushButton* cmdBOMRef = nullptr;
    QLineEdit* txtNarration = nullptr;
    QLineEdit* txtOrdNo = nullptr;
    QTabWidget* SSTab1 = nullptr;
    widgets::DataGrid* grdMaster = nullptr;
    QLineEdit* txtMasterQty = nullptr;
    QLineEdit* txtWasteQty = nullptr;
    QLineEdit* txtTotalQty = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QPushButton* cmdPrintGLVoucher = nullptr;

protected:
    void setUp() override;
    void resetHeader() override;
    void computeTotals() override;
    bool loadDocument(std::int32_t docNo) override;
    void itemLookedUp(const std::optional<database::FoundItem>& item) override;
    bool lineMayBeCommitted() override;

private:
    AssemblyDocument document() const;
    AssemblyHeader header() const;
    bool componentsInEdit() const;
    void save();
    void remove();
    void refreshFromBill();
    void printVoucher();
    void showRefusal(const AssemblyRefusal& refusal);

    widgets::TypedLines<AssemblyLine> components_;
    widgets::TypedLines<AssemblyLine> produced_;
    std::unique_ptr<costing::EngineCosting> costing_;
    std::unique_ptr<AssemblyStore> store_;
    std::int64_t linkedVoucher_ = 0;
};

}  // namespace inventory::assembly
