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

// The label of a box: the box becomes its buddy, so the "&" of its caption
// is drawn as an underline and Alt with that letter moves the focus into
// the box, and a click on the label does so too. Every label whose caption
// holds an access key is made through this.
void focusOnLabelClick(QLabel* label, QWidget* target);

// Runs `left` whenever the widget loses the focus.
void onFocusLeave(QWidget* widget, std::function<void()> left);

}  // namespace widgets
