#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace widgets {

// A box the user types in: named, so the host finds it, and no longer
// than its column.
QLineEdit* typedBox(QWidget* parent, const char* name, int width);

// A box that only shows a looked-up name; Tab passes it.
QLineEdit* shownBox(QWidget* parent);

// A key box refuses to be left while its trimmed text is shorter than its
// width; an empty box may be left.
bool keyIsShort(const QString& text, int width);

}  // namespace widgets
