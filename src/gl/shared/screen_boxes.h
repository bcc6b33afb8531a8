#pragma once

class QLineEdit;
class QWidget;

namespace gl {

// A box the user types in: named, so the host finds it, and no longer
// than its column.
QLineEdit* typedBox(QWidget* parent, const char* name, int width);

// A box that only shows a looked-up name; Tab passes it.
QLineEdit* shownBox(QWidget* parent);

}  // namespace gl
