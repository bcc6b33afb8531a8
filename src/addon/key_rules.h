#pragma once

#include <QString>

class QKeyEvent;
class QWidget;

namespace core {
class Error;
}

namespace addon {

// Shared pieces of the field rules.

// Down or Up with none of Shift, Ctrl and Alt held.
bool isPlainArrow(const QKeyEvent& event, int key);
bool isEnter(const QKeyEvent& event);
// Selects a field's whole text once its focus-in has been handled (a click
// that gave the focus would otherwise place the caret over the selection).
void selectAllSoon(QWidget* field);
// The control that holds the focus inside `field` (the inner editor of a
// compound control), or the field itself.
QWidget* focusedPart(QWidget* field);
// Shows a failed key handler's error in the suite's form.
void reportKeyFailure(const core::Error& error, const QString& procedure, const QString& object);

}  // namespace addon
