#pragma once

class QWidget;

namespace widgets {

// Lets the user close a window with Ctrl+W, and with Escape when no control
// of the window uses the key itself (a grid dropping its edits, an open
// list): only an Escape that reaches the window closes it. A dialog keeps
// its own Escape.
void closeByKeys(QWidget& window);

}  // namespace widgets
