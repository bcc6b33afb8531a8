/*
 * Gives each supported control of a screen a key handler picked by the control's class.
 * attachedTo() makes an add-on owned by the screen, attachControls() collects the widgets that
 * aren't inner parts, and attach() creates the handlers. These are children of the add-on and go
 * with it, while the attached_ set keeps one add-on from handling a control twice.
 */
#include "addon/keyboard_addon.h"

#include "addon/combo_box_keys.h"
#include "addon/date_picker_keys.h"
#include "addon/grid_keys.h"
#include "addon/masked_edit_keys.h"
#include "addon/text_box_keys.h"
#include "widgets/data_grid.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace addon {

namespace {

// The editor inside a combo box, a spin or date box or a grid is part of
// that control, not a field of its own.
bool isInnerPart(const QWidget* widget, const QWidget* screen)
{
    // The walk stops below the screen, so the screen's own class doesn't count.
    for (const QWidget* parent = widget->parentWidget(); parent && parent != screen;
         parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)
            || qobject_cast<const QAbstractItemView*>(parent))
            return true;
    }
    return false;
}

}  // namespace

KeyboardAddon::KeyboardAddon(QObject* parent) : QObject(parent) {}

void KeyboardAddon::attachControls(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls)
        attach(control);
}

void KeyboardAddon::attachControls(QWidget& screen)
{
    QList<QWidget*> controls;
    for (QWidget* widget : screen.findChildren<QWidget*>()) {
        if (!isInnerPart(widget, &screen))
            controls << widget;
    }
    attachControls(controls);
}

KeyboardAddon* KeyboardAddon::attachedTo(QWidget& screen)
{
    // Each call starts with an empty attached_ set, so a second call for the same screen would
    // give its controls second handlers.
    auto* addon = new KeyboardAddon(&screen);
    addon->attachControls(screen);
    return addon;
}

void KeyboardAddon::attach(QWidget* control)
{
    if (!control || attached_.contains(control))
        return;
    QObject* keys = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        // The mask is read once, here; changing it later doesn't change the handler.
        if (line->inputMask().isEmpty())
            keys = new TextBoxKeys(control, this);
        else
            keys = new MaskedEditKeys(control, this);
    } else if (qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control)) {
        keys = new TextBoxKeys(control, this);
    } else if (qobject_cast<QDateTimeEdit*>(control)) {
        keys = new DatePickerKeys(control, this);
    } else if (auto* grid = qobject_cast<widgets::DataGrid*>(control)) {
        keys = new GridKeys(grid, this);
    } else if (qobject_cast<QComboBox*>(control)) {
        keys = new ComboBoxKeys(control, this);
    }
    if (!keys)
        return;
    // The entry must go when the control is destroyed, or a new control at the same address would
    // be taken for one already attached.
    attached_.insert(control);
    // A control that goes away takes nothing with it but its entry here.
    connect(control, &QObject::destroyed, this, [this, control] { attached_.remove(control); });
}

}  // namespace addon
