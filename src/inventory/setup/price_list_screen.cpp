/*
 * Setup form for price-list codes, each a text key with a description. The constructor lays out
 * the two boxes and names the key box to the base screen, which passes the key to the row
 * overrides. Each of these makes a short-lived PriceListStore on the current connection, so no row
 * state is kept here and a connection must exist.
 */
#include "inventory/setup/price_list_screen.h"

#include "finder/lookup.h"
#include "inventory/setup/price_list_store.h"
#include "widgets/control_registry.h"

#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvIcSetup.ctlPRCS", PriceListScreen);

PriceListScreen::PriceListScreen(QWidget* parent)
    : SetupScreen(parent, {.deleting = Deleting::Row, .deleteWhenFound = true, .focusKeyAfterSave = true,
                           .focusKeyAfterDelete = true})
{
    widgets::FormBuilder form = fieldFrame();
    QWidget* code = form.lookupBox(txtPriceList, cmdPRFind, "txtPriceList", "cmdPRFind");
    txtPriceListName = form.box("txtPriceListName", 50);
    form.row({{"Price List Code:", code}}).row({{"Description:", txtPriceListName, 3}});
    // A text key means that the overrides read key.text.
    setKeyBox(txtPriceList, KeyKind::Text);
    setDesignSize(5280, 1440);
    connect(cmdPRFind, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtPriceList, finder_, connection(),
                           {"Price List Codes", "ICPRC", {}, {}, 0, txtPriceList->text(), 0, window()});
    });
}

bool PriceListScreen::showRow(const widgets::SetupKey& key)
{
    const auto name = PriceListStore(*connection()).name(key.text);
    // An unknown code clears the description, so that of the previous list is not saved under the
    // new code.
    txtPriceListName->setText(name.value_or(QString()));
    return name.has_value();
}

void PriceListScreen::saveRow(const widgets::SetupKey& key)
{
    PriceListStore(*connection()).save(key.text, txtPriceListName->text());
}

bool PriceListScreen::hasRow(const widgets::SetupKey& key)
{
    return PriceListStore(*connection()).name(key.text).has_value();
}

void PriceListScreen::removeRow(const widgets::SetupKey& key)
{
    PriceListStore(*connection()).remove(key.text);
}

void PriceListScreen::rowRemoved()
{
    // Save would insert the deleted code again, since the store adds a row when none matches.
    cmdSave->setEnabled(false);
}

}  // namespace inventory
