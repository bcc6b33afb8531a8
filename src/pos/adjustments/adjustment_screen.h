#pragma once

#include "common/inventory.h"
#include "finder/finder.h"
#include "pos/adjustments/customer_side.h"
#include "widgets/cls_tb.h"
#include "widgets/field_validator.h"
#include "widgets/report_dialog.h"

#include <array>
#include <cstdint>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace widgets {
class DatePicker;
}

namespace pos {

struct Adjustment;
struct AmountParts;

// The boxes of one customer side (index 0 the adjusted customer, 1 the one
// a transfer goes to) and what its checks keep.
struct SideBoxes {
    QLineEdit* txtTypeID = nullptr;
    QPushButton* cmdFindTypeID = nullptr;
    QLineEdit* txtTypeName = nullptr;
    QLineEdit* txtCustID = nullptr;
    QPushButton* cmdFindCust = nullptr;
    QLineEdit* txtCustName = nullptr;
    QLineEdit* txtAmount = nullptr;  // the ledger balance
    QLineEdit* txtPrAmt = nullptr;
    QLineEdit* txtRtAmt = nullptr;
    QLineEdit* txtLocID = nullptr;   // the side's location box
    CustomerSide values;

    void clearEntry() const;
    void showParts(const AmountParts& parts) const;
};

// ctlPSAdj: write-offs, discounts and transfers of instalment customers.
// New-entry mode adds adjustments; editing mode (AllowEdit) loads, changes
// and deletes them. What is checked, split and stored lives in the classes
// beside it.
class AdjustmentScreen : public widgets::ReportDialog {
    Q_OBJECT
    Q_PROPERTY(bool AllowEdit MEMBER allowEdit_)

public:
    explicit AdjustmentScreen(QWidget* parent = nullptr);

    QLineEdit* txtLocID = nullptr;
    QPushButton* cmdFindLoc = nullptr;
    QLineEdit* txtLocName = nullptr;
    QLineEdit* txtDocNo = nullptr;
    QPushButton* cmdFindDoc = nullptr;
    widgets::DatePicker* dtpDocDate = nullptr;
    std::array<QRadioButton*, 3> optTransType{};
    QLineEdit* txtAmt1 = nullptr;
    QGroupBox* FrameToCust = nullptr;
    QLineEdit* txtLocID1 = nullptr;
    QPushButton* cmdFindLoc1 = nullptr;
    QLineEdit* txtLocName1 = nullptr;
    std::array<SideBoxes, 2> sides;
    QPushButton* cmdNewDoc = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;

protected:
    void setUp() override;

private:
    void buildSide(int index, QWidget* frame);
    void connectLookups();
    void connectChecks();
    QString caption() const;
    bool transfer() const;
    std::int64_t sideLocation(int index) const;

    std::int64_t NextDocNo();
    void NewAdjustment();
    bool LoadAdjustment();
    void showAdjustment(const Adjustment& adjustment);
    bool ValidateAdjustment();
    bool SaveAdjustment();
    void deleteAdjustment();
    bool CheckLocation(QLineEdit* box, QLineEdit* name);
    bool CheckTransactionType(int index);
    bool CheckCustomer(int index, bool split = true);
    bool shown(const SideCheck& check, QLineEdit* nameBox);
    void splitAmount();

    QButtonGroup* kindGroup_ = nullptr;
    bool allowEdit_ = false;
    std::int64_t enteredLocation_ = 0;
    widgets::FieldValidator validator_;
    std::array<widgets::ClsTB, 5> numericBoxes_;
    finder::Finder finder_;
    common::Inventory inventory_;
};

}  // namespace pos
