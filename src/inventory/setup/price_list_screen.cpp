#include "inventory/setup/price_list_screen.h"

#include "finder/lookup.h"
#include "inventory/setup/price_list_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvIcSetup.ctlPRCS", PriceListScreen);

PriceListScreen::PriceListScreen(QWidget* parent)
    : SetupScreen(parent, {.deleting = Deleting::Row, .deleteWhenFound = true, .focusKeyAfterSave = true,
                           .focusKeyAfterDelete = true})
{
    txtPriceList = new QLineEdit(this);
    txtPriceList->setObjectName("txtPriceList");
    cmdPRFind = widgets::lookupButton(this);
    txtPriceListName = widgets::typedBox(this, "txtPriceListName", 50);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Price List Code:", this), 0, 0);
    layout->addWidget(txtPriceList, 0, 1);
    layout->addWidget(cmdPRFind, 0, 2);
    layout->addWidget(new QLabel("Description:", this), 1, 0);
    layout->addWidget(txtPriceListName, 1, 1, 1, 4);
    layout->addWidget(cmdSave, 2, 2);
    layout->addWidget(cmdDelete, 2, 3);
    layout->addWidget(cmdClose, 2, 4);
    setKeyBox(txtPriceList, KeyKind::Text);
    keepDesignSize(5280, 1440);
    connect(cmdPRFind, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtPriceList, finder_, connection(),
                           {"Price List Codes", "ICPRC", {}, {}, 0, txtPriceList->text(), 0, window()});
    });
}

bool PriceListScreen::showRow(const widgets::SetupKey& key)
{
    const auto name = PriceListStore(*connection()).name(key.text);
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
    cmdSave->setEnabled(false);
}

}  // namespace inventory
