/*
 * Maintains the company's locations on a form with a numeric key, four text boxes and two flags.
 * SetupScreen supplies the flow; showRow copies a stored Location into the boxes and saveRow
 * builds one from them, each through a temporary LocationStore. The find button picks a number
 * into the key box.
 */
#include "inventory/locations/location_screen.h"

#include "finder/lookup.h"
#include "inventory/locations/location_store.h"
#include "widgets/control_registry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICLOC.ctlICLOC", LocationScreen);

LocationScreen::LocationScreen(QWidget* parent) : SetupScreen(parent, {.focusKeyAfterSave = true})
{
    widgets::FormBuilder form = fieldFrame("Location Configuration");
    QWidget* location = form.lookupBox(txtLocID, cmdFind, "txtLocID", "cmdFind", 3);
    // The widths 50, 15, 50 and 50 equal the limits LocationStore::save enforces, so change them
    // together.
    txtLocName = form.box("txtLocName", 50);
    txtLocShort = form.box("txtLocShort", 15);
    txtAddress = form.box("txtAddress", 50);
    txtCity = form.box("txtCity", 50);
    chkInactive = form.check("chkInactive", "In-Active");
    chkSURec = form.check("chkSURec", "Single User Payment Receipt.");
    form.row({{"Location ID:", location}})
        .row({{"Description:", txtLocName}})
        .row({{"Short Name:", txtLocShort}})
        .row({{"Address:", txtAddress}})
        .row({{"City:", txtCity}})
        .row({{{}, chkInactive}})
        .row({{{}, chkSURec}});

    setKeyBox(txtLocID, KeyKind::Numeric);
    setDesignSize(6360, 4425);
    connect(cmdFind, &QPushButton::clicked, this, &LocationScreen::find);
}

// For an unused number, short name, address, city and the In-Active tick carry over: after a
// location in Lahore, the city box still reads Lahore, and saving stores it.
bool LocationScreen::showRow(const widgets::SetupKey& key)
{
    const std::optional<Location> location = LocationStore(*connection()).find(key.number);
    if (!location) {
        // The other boxes keep what they show: a new location often shares them.
        chkSURec->setChecked(false);
        txtLocName->clear();
        return false;
    }
    txtLocName->setText(location->name);
    txtLocShort->setText(location->shortName);
    txtAddress->setText(location->address);
    txtCity->setText(location->city);
    chkInactive->setChecked(location->inactive);
    chkSURec->setChecked(location->singleUserReceipts);
    return true;
}

void LocationScreen::saveRow(const widgets::SetupKey& key)
{
    // Matched to Location by position; the four texts share a type, so a wrong order would still
    // compile.
    LocationStore(*connection())
        .save({key.number, txtLocName->text(), txtLocShort->text(), txtAddress->text(), txtCity->text(),
               chkInactive->isChecked(), chkSURec->isChecked()});
}

void LocationScreen::find()
{
    finder::lookUpInto(txtLocID, finder_, connection(),
                       {"Locations", "ICLOC", {}, {}, 0, findStartValue(), 0, window()});
}

}  // namespace inventory
