/*
 * Maintains areas, each of them a number and a name. SetupScreen supplies the flow, showRow loads
 * the name and saveRow stores it, both through a temporary AreaStore, and the find button picks a
 * number into the key box.
 */
#include "inventory/locations/area_screen.h"

#include "finder/lookup.h"
#include "inventory/locations/area_store.h"
#include "widgets/control_registry.h"

#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICLOC.ctlAreas", AreaScreen);

AreaScreen::AreaScreen(QWidget* parent) : SetupScreen(parent)
{
    widgets::FormBuilder form = fieldFrame("Area Configuration");
    // Sets the key box and button pointers, so it has to run before setKeyBox and connect use
    // them.
    QWidget* area = form.lookupBox(txtLocID, cmdFind, "txtLocID", "cmdFind", 2);
    txtLocName = form.box("txtLocName");
    form.row({{"Area ID:", area}}).row({{"Description:", txtLocName}});

    setKeyBox(txtLocID, KeyKind::Numeric);
    setDesignSize(5160, 2085);
    connect(cmdFind, &QPushButton::clicked, this, &AreaScreen::find);
}

bool AreaScreen::showRow(const widgets::SetupKey& key)
{
    const std::optional<QString> name = AreaStore(*connection()).name(key.number);
    // An unknown number empties the box, so the previous area's name does not linger under a new
    // number.
    txtLocName->setText(name.value_or(QString()));
    return name.has_value();
}

void AreaScreen::saveRow(const widgets::SetupKey& key)
{
    AreaStore(*connection()).save(key.number, txtLocName->text());
}

void AreaScreen::find()
{
    finder::lookUpInto(txtLocID, finder_, connection(),
                       {"Areas", "ICAREAS", {}, {}, 0, findStartValue(), 0, window()});
}

}  // namespace inventory
