#include "gl/setup/optional_code_screen.h"

#include "core/leading_number.h"
#include "finder/lookup.h"
#include "gl/setup/optional_code_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLAMF.ctlGLOpt", OptionalCodeScreen);

OptionalCodeScreen::OptionalCodeScreen(QWidget* parent) : SetupScreen(parent)
{
    auto* frame = new QGroupBox("Optional Table Configuration", this);
    txtOptID = widgets::typedBox(frame, "txtOptID", 2);
    cmdFind = widgets::lookupButton(frame);
    txtOptName = new QLineEdit(frame);
    txtOptName->setObjectName("txtOptName");

    auto* fields = new QGridLayout(frame);
    fields->addWidget(new QLabel("Optional Code:", frame), 0, 0);
    fields->addWidget(txtOptID, 0, 1);
    fields->addWidget(cmdFind, 0, 2);
    fields->addWidget(new QLabel("Description:", frame), 1, 0);
    fields->addWidget(txtOptName, 1, 1, 1, 3);
    placeBelowFrame(frame);

    setKeyBox(txtOptID, KeyKind::Numeric);
    connect(cmdFind, &QPushButton::clicked, this, &OptionalCodeScreen::find);
}

widgets::SetupKey OptionalCodeScreen::key() const
{
    const std::int64_t code = core::leadingNumber(txtOptID->text());
    if (code == 0)
        return {};
    return {widgets::SetupKey::State::Ready, QString::number(code), code};
}

bool OptionalCodeScreen::showRow(const widgets::SetupKey& key)
{
    const auto name = OptionalCodeStore(*connection()).name(key.number);
    txtOptName->setText(name.value_or(QString()));
    return name.has_value();
}

void OptionalCodeScreen::saveRow(const widgets::SetupKey& key)
{
    OptionalCodeStore(*connection()).save(key.number, txtOptName->text());
}

void OptionalCodeScreen::find()
{
    finder::lookUpInto(txtOptID, finder_, connection(),
                       {"Optional Segment", "GLOPT", {}, {}, 0, findStartValue(), 0, window()});
}

}  // namespace gl
