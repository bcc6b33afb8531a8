/*
 * Turns Enter in a combo box into a move to the next field.
 */
#include "addon/combo_box_keys.h"

#include "addon/focus_chain.h"
#include "addon/key_rules.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace addon {

ComboBoxKeys::ComboBoxKeys(QWidget* combo, QObject* parent)
    : FieldKeys(combo, QStringLiteral("cbo_KeyPress"), QStringLiteral("myDropDown"), parent)
{
    // A box that isn't editable has no line edit; watch() ignores the null.
    if (auto* box = qobject_cast<QComboBox*>(combo))
        watch(box->lineEdit());
}

bool ComboBoxKeys::keyPressed(QKeyEvent& event)
{
    if (!isEnter(event))
        return false;
    // Enter is consumed even when the focus can't move.
    moveFocus(focusedPart(field()), true);
    return true;
}

}  // namespace addon
