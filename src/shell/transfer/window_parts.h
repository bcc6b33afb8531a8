#pragma once

#include <QString>

class QLabel;
class QPushButton;

namespace shell::transfer {

// A button of a maintenance window, found by its name; Enter in a box does
// not press it.
QPushButton* namedButton(const char* name, const QString& caption);
// A warning in bold.
QLabel* boldLabel(const QString& text);

}  // namespace shell::transfer
