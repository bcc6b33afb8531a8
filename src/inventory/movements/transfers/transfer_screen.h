#pragma once

#include "inventory/movements/transfers/transfer_document.h"
#include "inventory/movements/transfers/transfer_refusal.h"
#include "docscreen/document_screen.h"
#include "widgets/typed_lines.h"

#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;

namespace costing {
class EngineCosting;
}

namespace inventory::transfers {

class TransferStore;

// The transfer screen (QvTRNSFR.ctlTransfer, host frmTransfer): a transfer
// from the frame's location box (the from-location) to another, its lines
// costed at the from-location when saved, optionally filled from a
// requisition of the to-location. Entry mode takes new transfers only;
// editing mode opens saved ones by number to change, delete or print the
// voucher of.
class TransferScreen : public docscreen::DocumentScreen {
    Q_OBJECT

public:
    static constexpr const char* kProgId = "QvTRNSFR.ctlTransfer";
    enum TransferColumn { SerialNo = 5, EngineNo = 6, SalePrice = 7 };

    explicit TransferScreen(QWidget* parent = nullptr);
    ~TransferScreen() override;

    widgets::TypedLines<TransferLine>& lines() { return lines_; }

    // The frame's location box, button and name are the from-location's.
    QLineEdit* txtReqNo = nullptr;
    QPushButton* cmdRef = nullptr;
    QPushButton* cmdFindPo = nullptr;
    QLineEdit* txtToLocID = nullptr;
    QPushButton* cmdFindToLoc = nullptr;
    QLineEdit* txtToLocName = nullptr;
    QLineEdit* txtNarration = nullptr;
    QLineEdit* txtOrdNo = nullptr;
    QCheckBox* chkScanMode = nullptr;
    QLineEdit* txtTotalQty = nullptr;
    QCheckBox* chkPrice = nullptr;
    QComboBox* cboPriceList = nullptr;
    QPushButton* cmdPrintGLVoucher = nullptr;

protected:
    void screenDefaults() override;
    void resetHeader() override;
    void computeTotals() override;
    bool loadDocument(std::int32_t docNo) override;
    void documentNotLoaded() override;
    database::NumberScope numberScope() const override;
    finder::Lookup documentFinderLookup() override;
    void itemLookedUp(const std::optional<database::FoundItem>& item) override;
    bool lineMayBeCommitted() override;
    bool checkLocation() override;

private:
    TransferStore& store();
    TransferDocument document() const;
    void show(const TransferRefusal& refusal) const;
    // Shown, with the focus on the field refused.
    void tell(const TransferRefusal& refusal);
    bool checkToLocation();
    void save();
    void remove();
    void pullRequisition();
    void showPrices(bool shown);
    void setScanMode(bool on);
    QDate today();

    widgets::TypedLines<TransferLine> lines_;
    std::unique_ptr<costing::EngineCosting> costing_;
    std::unique_ptr<TransferStore> store_;
    std::optional<TransferRefusal> loadRefusal_;
    std::int64_t linkDetId_ = 0;
};

}  // namespace inventory::transfers
