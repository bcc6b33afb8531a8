#include "gl/setup/optional_code_screen.h"

#include "core/leading_number.h"
#include "finder/lookup.h"
#include "gl/setup/optional_code_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLAMF.ctlGLOpt", OptionalCodeScreen);

OptionalCodeScreen::OptionalCodeScreen(QWidget* parent) : ModuleControl(parent)
{
    auto* frame = new QGroupBox("Optional Table Configuration", this);
    txtOptID = widgets::typedBox(frame, "txtOptID", 2);
    cmdFind = widgets::lookupButton(frame);
    txtOptName = new QLineEdit(frame);
    txtOptName->setObjectName("txtOptName");
    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;

    auto* fields = new QGridLayout(frame);
    fields->addWidget(new QLabel("Optional Code:", frame), 0, 0);
    fields->addWidget(txtOptID, 0, 1);
    fields->addWidget(cmdFind, 0, 2);
    fields->addWidget(new QLabel("Description:", frame), 1, 0);
    fields->addWidget(txtOptName, 1, 1, 1, 3);
    auto* layout = new QGridLayout(this);
    layout->addWidget(frame, 0, 0, 1, 4);
    layout->addWidget(cmdSave, 1, 1);
    layout->addWidget(cmdDelete, 1, 2);
    layout->addWidget(cmdClose, 1, 3);

    validator_.validateOnLeave(txtOptID, [this] { return loadCode(); });
    connect(cmdSave, &QPushButton::clicked, this, &OptionalCodeScreen::save);
    connect(cmdFind, &QPushButton::clicked, this, &OptionalCodeScreen::find);
    connect(cmdClose, &QPushButton::clicked, this, &OptionalCodeScreen::closeHost);
}

bool OptionalCodeScreen::loadCode()
{
    const std::int64_t code = core::leadingNumber(txtOptID->text());
    if (code == 0) {
        txtOptID->clear();
        return true;
    }
    txtOptID->setText(QString::number(code));
    if (!connection())
        return true;
    widgets::guarded(this, [&] {
        const auto name = OptionalCodeStore(*connection()).name(code);
        txtOptName->setText(name.value_or(QString()));
        cmdSave->setText(name ? "&Save" : "&Add");
    });
    cmdSave->setEnabled(true);
    return true;
}

void OptionalCodeScreen::save()
{
    const std::int64_t code = core::leadingNumber(txtOptID->text());
    if (code == 0 || !connection())
        return;
    if (widgets::guarded(this, [&] { OptionalCodeStore(*connection()).save(code, txtOptName->text()); }))
        cmdSave->setEnabled(false);
}

void OptionalCodeScreen::find()
{
    finder::lookUpInto(
        txtOptID, finder_, connection(),
        {"Optional Segment", "GLOPT", {}, {}, 0, QString::number(core::leadingNumber(txtOptID->text())), 0, window()});
}

}  // namespace gl
