#include "addon/date_picker_keys.h"

#include "addon/focus_chain.h"
#include "addon/key_rules.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace addon {

DatePickerKeys::DatePickerKeys(QWidget* picker, QObject* parent)
    : FieldKeys(picker, QStringLiteral("dtp_KeyDown"), QStringLiteral("myDTPicker"), parent)
{
    // The picker's own editor takes the keys while it has the focus.
    watch(picker->findChild<QLineEdit*>());
}

bool DatePickerKeys::keyPressed(QKeyEvent& event)
{
    if (isPlainArrow(event, Qt::Key_Down) || isEnter(event))
        return moveFocus(focusedPart(field()), true) || isEnter(event);
    if (isPlainArrow(event, Qt::Key_Up))
        return moveFocus(focusedPart(field()), false);
    return false;
}

}  // namespace addon
