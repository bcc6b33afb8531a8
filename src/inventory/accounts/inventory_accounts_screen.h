#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"
#include "widgets/setup_screen.h"

#include <functional>
#include <optional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace inventory {

class InventoryAccountsStore;

// The inventory accounts of a location and an item segment (ctlICACCTS),
// sited on the shell's "Account Setup Codes" window, which sets
// LinkOnSegment: the level of the item code the accounts are kept at.
class InventoryAccountsScreen : public widgets::SetupScreen {
    Q_OBJECT
    Q_PROPERTY(int LinkOnSegment READ linkOnSegment WRITE setLinkOnSegment)

public:
    explicit InventoryAccountsScreen(QWidget* parent = nullptr);

    // Reading applies the link's caption and mask again.
    int linkOnSegment();
    void setLinkOnSegment(int link) { link_ = link; }

    widgets::SetupKey key() const override;

    QLineEdit* txtLocID;
    QPushButton* cmdFM;
    QLineEdit* txtLocName;
    QLabel* lblSeg;
    QLineEdit* txtSegID;
    QPushButton* cmdFindSeg;
    QLineEdit* txtSegVal;
    QLineEdit* txtAccRec;
    QLineEdit* txtAccRecName;
    QLineEdit* txtAccRet;
    QLineEdit* txtAccRetName;
    QLineEdit* txtAccCost;
    QLineEdit* txtAccAdjName;
    QLineEdit* txtSales;
    QLineEdit* txtSaleAccountName;
    QLineEdit* txtSalesRet;
    QLineEdit* txtSaleRetAccountName;
    QLineEdit* txtCOGS;
    QLineEdit* txtCOGSName;
    QRadioButton* optSpecifiedCost;
    QRadioButton* optSellingPrice;
    QGroupBox* Frame1;
    QLineEdit* txtAccUnRlzPr;
    QLineEdit* txtAccUnRlzPrName;
    QLineEdit* txtPriceList;
    QLineEdit* txtPriceListName;

protected:
    void setUp() override;
    bool keyLeft() override;
    bool showRow(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;

private:
    using NameOf = std::function<std::optional<QString>(InventoryAccountsStore&, const QString&)>;

    void applySegmentLevel();
    bool segmentShown() const;
    bool checkLocation();
    bool checkSegment();
    // A code box's check: empty passes and clears the name; a code found
    // shows its name in black; one not found shows `missing` in red and fails.
    bool checkCode(QLineEdit* box, QLineEdit* nameBox, const NameOf& nameOf, const QString& missing);
    bool checkAccount(QLineEdit* box, QLineEdit* nameBox);
    bool checkPriceList();
    QLineEdit* accountRow(QWidget* parent, QGridLayout* grid, int row, const char* caption, const char* name,
                          QLineEdit*& nameBox, const char* nameBoxName, const QString& filter);
    void find(QLineEdit* box, const QString& caption, const QString& source, const QString& filter = {});

    int link_ = 0;
    widgets::FieldValidator checks_;
    finder::Finder finder_;
};

}  // namespace inventory
