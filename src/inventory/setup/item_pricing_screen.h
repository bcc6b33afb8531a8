#pragma once

#include "finder/finder.h"
#include "inventory/setup/item_price_store.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

#include <array>
#include <memory>

class QLineEdit;
class QPushButton;

namespace addon {
class KeyboardAddon;
}
namespace widgets {
class CodeEdit;
}

namespace inventory {

// The price of an item in a price list (ctlItemPricing), keyed by both.
class ItemPricingScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit ItemPricingScreen(QWidget* parent = nullptr);
    ~ItemPricingScreen() override;

    QPushButton* cmdFindPrice;
    QLineEdit* txtPriceList;
    QPushButton* cmdPRFind;
    QLineEdit* txtPriceListName;
    widgets::CodeEdit* txtItemID;
    QPushButton* cmdItemFind;
    QLineEdit* txtDescp;
    QLineEdit* txtUnit;
    // In the order of PriceFigure: txtPrice, txtCommDistrb, txtCommMarkt,
    // txtCommTrade, txtFED, txtDisc, txtBaseAmt.
    std::array<QLineEdit*, kPriceFigures> txtFigure{};
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

protected:
    void setUp() override;

private:
    QString itemCode() const;
    bool checkPriceList();
    bool checkItem();
    void loadPrice();
    void computeBaseAmount();
    void save();
    void remove();
    void findPrice();

    widgets::FieldValidator validator_;
    finder::Finder finder_;
    std::unique_ptr<addon::KeyboardAddon> keyboard_;
};

}  // namespace inventory
