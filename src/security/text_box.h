#pragma once

class QLineEdit;
class QWidget;

namespace security {

// A named box of the security windows that takes at most `maxLength`
// characters; a password box shows none of them.
QLineEdit* textBox(QWidget* parent, const char* name, int maxLength, bool password = false);

}  // namespace security
