/*
 * Edits one GLOPT row, keyed by the number typed in the code box. The base SetupScreen is given
 * the key and the steps that show and write a row; each step makes its own store on the screen's
 * connection.
 */
#include "gl/setup/optional_code_screen.h"

#include "core/leading_number.h"
#include "finder/lookup.h"
#include "gl/setup/optional_code_store.h"
#include "widgets/control_registry.h"

#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLAMF.ctlGLOpt", OptionalCodeScreen);

OptionalCodeScreen::OptionalCodeScreen(QWidget* parent) : SetupScreen(parent)
{
    widgets::FormBuilder form = fieldFrame("Optional Table Configuration");
    QWidget* code = form.lookupBox(txtOptID, cmdFind, "txtOptID", "cmdFind", 2);
    txtOptName = form.box("txtOptName");
    form.row({{"Optional Code:", code}}).row({{"Description:", txtOptName, 2}});

    setKeyBox(txtOptID, KeyKind::Numeric);
    connect(cmdFind, &QPushButton::clicked, this, &OptionalCodeScreen::find);
}

widgets::SetupKey OptionalCodeScreen::key() const
{
    const std::int64_t code = core::leadingNumber(txtOptID->text());
    // Text such as "ab" or "0" gives 0, which stands for no code, so the key returned is a default
    // one that is not Ready.
    if (code == 0)
        return {};
    // The key text is rebuilt from the number, so "07" becomes "7".
    return {widgets::SetupKey::State::Ready, QString::number(code), code};
}

bool OptionalCodeScreen::showRow(const widgets::SetupKey& key)
{
    const auto name = OptionalCodeStore(*connection()).name(key.number);
    // An unknown code clears the description, so the text of the previous row is not left beside
    // it.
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
