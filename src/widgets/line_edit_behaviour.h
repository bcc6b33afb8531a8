#pragma once

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace widgets {

// Turns every change of the box into capitals, keeping the caret at the
// same distance from the end of the text.
void keepInCapitals(QLineEdit* edit);

// Lets only the letters A to Z and a to z into the box.
void acceptLettersOnly(QLineEdit* edit);

// Selects the whole text whenever the box gets the focus.
void selectAllOnFocus(QLineEdit* edit);

// A click on the label puts the focus into the widget.
void focusOnLabelClick(QLabel* label, QWidget* target);

// Runs `left` whenever the widget loses the focus.
void onFocusLeave(QWidget* widget, std::function<void()> left);

}  // namespace widgets
