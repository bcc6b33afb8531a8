#include "inventory/locations/location_screen.h"

#include "finder/lookup.h"
#include "inventory/locations/location_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICLOC.ctlICLOC", LocationScreen);

LocationScreen::LocationScreen(QWidget* parent) : SetupScreen(parent, {.focusKeyAfterSave = true})
{
    auto* frame = new QGroupBox("Location Configuration", this);
    txtLocID = widgets::typedBox(frame, "txtLocID", 3);
    cmdFind = widgets::lookupButton(frame);
    txtLocName = widgets::typedBox(frame, "txtLocName", 50);
    txtLocShort = widgets::typedBox(frame, "txtLocShort", 15);
    txtAddress = widgets::typedBox(frame, "txtAddress", 50);
    txtCity = widgets::typedBox(frame, "txtCity", 50);
    chkInactive = new QCheckBox("In-Active", frame);
    chkInactive->setObjectName("chkInactive");
    chkSURec = new QCheckBox("Single User Payment Receipt.", frame);
    chkSURec->setObjectName("chkSURec");

    auto* fields = new QGridLayout(frame);
    const std::pair<const char*, QLineEdit*> rows[] = {{"Location ID:", txtLocID},     {"Description:", txtLocName},
                                                       {"Short Name:", txtLocShort},   {"Address:", txtAddress},
                                                       {"City:", txtCity}};
    int row = 0;
    for (const auto& [label, box] : rows) {
        fields->addWidget(new QLabel(label, frame), row, 0);
        fields->addWidget(box, row++, 1);
    }
    fields->addWidget(cmdFind, 0, 2);
    fields->addWidget(chkInactive, row++, 1);
    fields->addWidget(chkSURec, row, 1);
    placeBelowFrame(frame);

    setKeyBox(txtLocID, KeyKind::Numeric);
    resize(widgets::twipsSize(6360, 4425));
    connect(cmdFind, &QPushButton::clicked, this, &LocationScreen::find);
}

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
