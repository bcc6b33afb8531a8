#include "inventory/locations/area_screen.h"

#include "finder/lookup.h"
#include "inventory/locations/area_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"
#include "widgets/twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICLOC.ctlAreas", AreaScreen);

AreaScreen::AreaScreen(QWidget* parent) : SetupScreen(parent)
{
    auto* frame = new QGroupBox("Area Configuration", this);
    txtLocID = widgets::typedBox(frame, "txtLocID", 2);
    cmdFind = widgets::lookupButton(frame);
    txtLocName = new QLineEdit(frame);
    txtLocName->setObjectName("txtLocName");

    auto* fields = new QGridLayout(frame);
    fields->addWidget(new QLabel("Area ID:", frame), 0, 0);
    fields->addWidget(txtLocID, 0, 1);
    fields->addWidget(cmdFind, 0, 2);
    fields->addWidget(new QLabel("Description:", frame), 1, 0);
    fields->addWidget(txtLocName, 1, 1, 1, 2);
    placeBelowFrame(frame);

    setKeyBox(txtLocID, KeyKind::Numeric);
    resize(widgets::twipsSize(5160, 2085));
    connect(cmdFind, &QPushButton::clicked, this, &AreaScreen::find);
}

bool AreaScreen::showRow(const widgets::SetupKey& key)
{
    const std::optional<QString> name = AreaStore(*connection()).name(key.number);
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
