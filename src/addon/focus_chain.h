#pragma once

class QWidget;

namespace addon {

// Moves the focus from `from` to the next (or previous) control of its
// window's tab order, as Tab (or Shift+Tab) would, wrapping at the ends.
// False when no other control can take it.
bool moveFocus(QWidget* from, bool forward);

}  // namespace addon
