#pragma once

#include "inventory/movements/gatepasses/gatepass_document.h"
#include "docscreen/document_screen.h"
#include "widgets/typed_lines.h"

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace widgets {
class GridFooting;
}

namespace inventory::gatepasses {

class GatePassStore;

enum GatePassColumn { SerialNo = 5, Remarks = 6, Thans = 7 };

// The inward and outward gate pass screen (QvNSOGP.ctlNSOGP) on the
// document screen frame: a party and lines of goods passing the gate, with
// no location, stock or cost. DocumentType chooses the kind; an inward pass
// may take the lines of a returnable outward one.
class GatePassScreen : public docscreen::DocumentScreen {
    Q_OBJECT
    Q_PROPERTY(double M_Freight MEMBER M_Freight)
    Q_PROPERTY(int DocumentType READ documentType WRITE setDocumentType)

public:
    static constexpr const char* kProgId = "QvNSOGP.ctlNSOGP";

    explicit GatePassScreen(QWidget* parent = nullptr);
    ~GatePassScreen() override;

    int documentType() const { return typeId_; }
    void setDocumentType(int type);
    widgets::TypedLines<GatePassLine>& lines() { return lines_; }

    double M_Freight = 0;

    QLineEdit* txtPartyID = nullptr;
    QPushButton* cmdSLFind = nullptr;
    QPushButton* cmdNewParty = nullptr;
    QLineEdit* txtPartyName = nullptr;
    QLineEdit* txtNarration = nullptr;
    QLineEdit* txtDriverName = nullptr;
    QLineEdit* txtVehicleNo = nullptr;
    QLabel* lblGPType = nullptr;
    QComboBox* cboGPType = nullptr;
    QFrame* frmRec = nullptr;
    QLineEdit* txtGPDocNo = nullptr;
    QPushButton* cmdOGPFind = nullptr;
    QPushButton* cmdRefRec = nullptr;
    QLineEdit* txtTotalQty = nullptr;
    QMenu* mnuReceipt = nullptr;
    // The grid's column footings: a click sorts the lines descending on its column.
    widgets::GridFooting* footing = nullptr;

protected:
    void setUp() override;
    void resetHeader() override;
    void resetDate() override;
    void computeTotals() override;
    bool loadDocument(std::int32_t docNo) override;
    void documentLoaded() override;
    database::NumberScope numberScope() const override;
    finder::Lookup documentFinderLookup() override;
    void itemLookedUp(const std::optional<database::FoundItem>& item) override;

private:
    GatePassDocument document() const;
    void showLoaded(const LoadedGatePass& loaded);
    bool checkParty();
    void newParty();
    void takeReturnable();
    void sortBy(bool description);
    void save();
    void remove();
    void showRefusal(const GatePassRefusal& refusal);

    widgets::TypedLines<GatePassLine> lines_;
    std::unique_ptr<GatePassStore> store_;
    int typeId_ = QV_INWARD;
    bool approved_ = false;
    // A sort command reloads in its order; a plain load keeps the saved one.
    bool sortRequested_ = false;
};

}  // namespace inventory::gatepasses
