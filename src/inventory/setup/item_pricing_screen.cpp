/*
 * Edits the seven figures an item has in a price list. Leaving either code box, or choosing a row
 * in the finder, ends in loadPrice, which fills the boxes once both codes are there and sets Save
 * and Delete to match what is stored. Changes to five of the figures run computeBaseAmount, and
 * save and remove hand the codes back to ItemPriceStore. A store object is made for each use on
 * the current connection, and the handlers that reach the database return early without one.
 */
#include "inventory/setup/item_pricing_screen.h"

#include "addon/keyboard_addon.h"
#include "core/error.h"
#include "core/item_code.h"
#include "finder/lookup.h"
#include "database/base_amount.h"
#include "inventory/setup/price_list_store.h"
#include "platform/prompts/prompts.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvIcSetup.ctlItemPricing", ItemPricingScreen);

namespace {

struct FigureBox {
    const char* name;
    const char* caption;
};
// Follows the order of PriceFigure, since one index serves the box, its caption and its grid row:
// txtBaseAmt has index 6 and lands in row 9, just above the buttons in row 10.
const FigureBox kFigures[kPriceFigures] = {
    {"txtPrice", "Sale Price"}, {"txtCommDistrb", "Distributer"}, {"txtCommMarkt", "Market"},
    {"txtCommTrade", "Trade"},  {"txtFED", "FED (%)"},            {"txtDisc", "Disc (%)"},
    {"txtBaseAmt", "Base Amount"},
};

}  // namespace

ItemPricingScreen::ItemPricingScreen(QWidget* parent) : ModuleControl(parent)
{
    cmdFindPrice = new QPushButton("Find Item Prices", this);
    txtPriceList = new QLineEdit(this);
    txtPriceList->setObjectName("txtPriceList");
    cmdPRFind = widgets::lookupButton(this);
    txtPriceListName = widgets::shownBox(this);
    txtItemID = widgets::CodeEdit::itemCode(this);
    txtItemID->setObjectName("txtItemID");
    cmdItemFind = widgets::lookupButton(this);
    txtDescp = widgets::shownBox(this);
    txtUnit = widgets::shownBox(this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(cmdFindPrice, 0, 0);
    layout->addWidget(new QLabel("Price List Code:", this), 1, 0);
    layout->addWidget(txtPriceList, 1, 1);
    layout->addWidget(cmdPRFind, 1, 2);
    layout->addWidget(new QLabel("Description:", this), 1, 3);
    layout->addWidget(txtPriceListName, 1, 4);
    layout->addWidget(new QLabel("Item Code:", this), 2, 0);
    layout->addWidget(txtItemID, 2, 1);
    layout->addWidget(cmdItemFind, 2, 2);
    layout->addWidget(new QLabel("Description:", this), 2, 3);
    layout->addWidget(txtDescp, 2, 4);
    for (int i = 0; i < kPriceFigures; ++i) {
        txtFigure[i] = widgets::typedBox(this, kFigures[i].name, 50);
        txtFigure[i]->setAlignment(Qt::AlignRight);
        // Set before textChanged is connected below, so the starting zeros trigger no computation.
        txtFigure[i]->setText("0.00");
        layout->addWidget(new QLabel(kFigures[i].caption, this), 3 + i, 0);
        layout->addWidget(txtFigure[i], 3 + i, 1);
    }
    layout->addWidget(txtUnit, 3, 2, 1, 2);
    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;
    layout->addWidget(cmdSave, 10, 2);
    layout->addWidget(cmdDelete, 10, 3);
    layout->addWidget(cmdClose, 10, 4);

    validator_.validateOnLeave(txtPriceList, [this] { return checkPriceList(); });
    validator_.validateOnLeave(txtItemID, [this] { return checkItem(); });
    // FED is left out because baseAmount does not take it, and the base box because it is the
    // result. A base amount typed by hand stands until one of these five changes.
    for (PriceFigure source : {PriceFigure::Price, PriceFigure::Distributor, PriceFigure::Market, PriceFigure::Trade,
                               PriceFigure::Discount})
        connect(txtFigure[int(source)], &QLineEdit::textChanged, this, &ItemPricingScreen::computeBaseAmount);
    connect(cmdPRFind, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtPriceList, finder_, connection(),
                           {"Price List Codes", "ICPRC", {}, {}, 0, txtPriceList->text(), 0, window()});
    });
    connect(cmdItemFind, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtItemID, finder_, connection(), {"Items", "ICITEM", {}, {}, 0, itemCode(), 0, window()});
    });
    connect(cmdFindPrice, &QPushButton::clicked, this, &ItemPricingScreen::findPrice);
    connect(cmdSave, &QPushButton::clicked, this, &ItemPricingScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &ItemPricingScreen::remove);
    connect(cmdClose, &QPushButton::clicked, this, &ItemPricingScreen::closeHost);
}

// Defaulted here, not in the header, where KeyboardAddon is only declared: unique_ptr needs the
// full type to delete it.
ItemPricingScreen::~ItemPricingScreen() = default;

void ItemPricingScreen::setUp()
{
    keyboard_ = std::make_unique<addon::KeyboardAddon>();
    keyboard_->attachControls(*this);
    txtPriceList->setFocus();
}

// ItemCode decides whether the box counts as empty, so callers can test the result with isEmpty()
// whatever text the box holds without a code.
QString ItemPricingScreen::itemCode() const
{
    const core::ItemCode code(txtItemID->text());
    return code.isEmpty() ? QString() : txtItemID->text();
}

// False only for a list code that was looked up and not found; an empty box, no connection or a
// failed query lets the user move on.
bool ItemPricingScreen::checkPriceList()
{
    if (txtPriceList->text().isEmpty() || !connection())
        return true;
    std::optional<QString> name;
    if (!widgets::guarded(this, [&] { name = PriceListStore(*connection()).name(txtPriceList->text()); }))
        return true;
    txtPriceListName->setText(name.value_or(QString()));
    if (!name)
        widgets::warn(this, "Invalid input. Price List not found.");
    // Either code may be entered last, so both checks try to load; loadPrice returns at once while
    // the other code is missing.
    loadPrice();
    return name.has_value();
}

bool ItemPricingScreen::checkItem()
{
    if (itemCode().isEmpty() || !connection())
        return true;
    std::optional<std::pair<QString, QString>> found;
    if (!widgets::guarded(this, [&] { found = ItemPriceStore(*connection()).item(itemCode()); }))
        return true;
    txtDescp->setText(found ? found->first : QString());
    txtUnit->setText(found ? found->second : QString());
    if (!found)
        widgets::warn(this, "Invalid input. Item code not found.");
    loadPrice();
    return found.has_value();
}

void ItemPricingScreen::loadPrice()
{
    if (txtPriceList->text().isEmpty() || itemCode().isEmpty() || !connection())
        return;
    std::optional<ItemPrice> stored;
    if (!widgets::guarded(this, [&] { stored = ItemPriceStore(*connection()).load(txtPriceList->text(), itemCode()); }))
        return;
    // The caption only tells the user what will happen: the store itself finds out whether to
    // update or insert.
    cmdSave->setText(stored ? "&Save" : "&Add");
    cmdDelete->setEnabled(stored.has_value());
    cmdSave->setEnabled(true);
    // Without a stored row the boxes keep their figures, ready to be added under the new pair of
    // codes.
    if (!stored)
        return;
    txtDescp->setText(stored->description);
    txtPriceListName->setText(stored->priceListName);
    // The stored base amount is shown as stored, not recomputed from the other figures.
    for (int i = 0; i < kPriceFigures; ++i) {
        // Filling the boxes must not count as editing: unblocked, a changed figure would run
        // computeBaseAmount halfway through the load.
        const QSignalBlocker blocker(txtFigure[i]);
        if (!stored->figures[i].isEmpty())
            txtFigure[i]->setText(stored->figures[i]);
    }
}

void ItemPricingScreen::computeBaseAmount()
{
    const auto figure = [this](PriceFigure f) { return txtFigure[int(f)]->text(); };
    const auto base = database::baseAmount(figure(PriceFigure::Price), figure(PriceFigure::Distributor),
                                 figure(PriceFigure::Market), figure(PriceFigure::Trade), figure(PriceFigure::Discount));
    // When baseAmount gives no result, the base box keeps its last amount.
    if (base)
        txtFigure[int(PriceFigure::Base)]->setText(base->toPlainString());
}

void ItemPricingScreen::save()
{
    if (txtPriceList->text().isEmpty() || itemCode().isEmpty() || !connection())
        return;
    ItemPrice price{txtPriceList->text(), itemCode(), {}};
    for (int i = 0; i < kPriceFigures; ++i)
        price.figures[i] = txtFigure[i]->text();
    try {
        ItemPriceStore(*connection()).save(price);
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), {}, platform::MessageIcon::None);
        return;
    }
    // Off until loadPrice enables it again, which leaving the price list box brings about.
    cmdSave->setEnabled(false);
    txtPriceList->setFocus();
}

void ItemPricingScreen::remove()
{
    if (txtPriceList->text().isEmpty() || itemCode().isEmpty() || !connection())
        return;
    ItemPriceStore store(*connection());
    bool stored = false;
    // Looked up again because the codes may have changed since the button was enabled; without a
    // row there is nothing to confirm.
    if (!widgets::guarded(this, [&] { stored = store.load(txtPriceList->text(), itemCode()).has_value(); }))
        return;
    if (stored && widgets::confirm(this, "Are you sure you want to delete?", "Delete")
        && !widgets::guarded(this, [&] { store.remove(txtPriceList->text(), itemCode()); }))
        return;
    cmdDelete->setEnabled(false);
    txtPriceList->setFocus();
}

void ItemPricingScreen::findPrice()
{
    if (!connection())
        return;
    finder_.setConnection(*connection());
    finder_.setCaption("Item Pricing");
    finder_.setDataMember("ICPRICV");
    // Fields 0 and 2 are the list code and the item code, as chosen[0] and chosen[1] are used
    // below.
    finder_.setReturnFieldIds(std::vector<finder::FieldId>{0, 2});
    finder_.setOwnerForm(window());
    finder_.find();
    const QStringList chosen = finder_.returnFieldValues();
    if (chosen.size() < 2 || chosen[0].isEmpty())
        return;
    txtPriceList->setText(chosen[0]);
    txtItemID->setText(chosen[1]);
    // Called directly, since text set from code does not pass the checks made on leaving a box.
    loadPrice();
}

}  // namespace inventory
