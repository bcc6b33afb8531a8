/*
 * Routes the events of one control to its rules: focus-in to focusedIn(), key presses to
 * keyPressed(), whose answer decides whether the control still sees the key.
 */
#include "addon/field_keys.h"

#include "addon/key_rules.h"
#include "core/error.h"

#include <QKeyEvent>

namespace addon {

FieldKeys::FieldKeys(QWidget* field, QString procedure, QString object, QObject* parent)
    : QObject(parent), field_(field), procedure_(std::move(procedure)), object_(std::move(object))
{
    watch(field);
}

void FieldKeys::watch(QWidget* part)
{
    if (part)
        part->installEventFilter(this);
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (!field_)
        return false;
    // An inner editor's own focus-in is ignored; only the field's counts.
    if (event->type() == QEvent::FocusIn && watched == field_) {
        focusedIn();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    try {
        return keyPressed(*static_cast<QKeyEvent*>(event));
    } catch (const core::Error& error) {
        // The error ends here because exceptions must not leave a Qt event handler.
        reportKeyFailure(error, procedure_, object_);
        return true;
    }
}

}  // namespace addon
