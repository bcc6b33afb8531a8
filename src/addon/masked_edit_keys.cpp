/*
 * Moves between fields from a masked edit box and selects its text on focus.
 */
#include "addon/masked_edit_keys.h"

#include "addon/focus_chain.h"
#include "addon/key_rules.h"

#include <QKeyEvent>

namespace addon {

MaskedEditKeys::MaskedEditKeys(QWidget* box, QObject* parent)
    : FieldKeys(box, QStringLiteral("txtBox_KeyDown"), QStringLiteral("myMaskedEdit"), parent)
{
}

void MaskedEditKeys::focusedIn()
{
    selectAllSoon(field());
}

bool MaskedEditKeys::keyPressed(QKeyEvent& event)
{
    // moveFocus() must come first, or || would skip it for Enter; Down with nowhere to go stays
    // with the box.
    if (isPlainArrow(event, Qt::Key_Down) || isEnter(event))
        return moveFocus(field(), true) || isEnter(event);
    if (isPlainArrow(event, Qt::Key_Up))
        return moveFocus(field(), false);
    return false;
}

}  // namespace addon
