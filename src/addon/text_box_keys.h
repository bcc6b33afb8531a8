#pragma once

#include "addon/field_keys.h"

namespace addon {

// A text box, one line or several: the whole text is selected on focus,
// Enter and Down move to the next field, Up to the previous one, and "+" in
// a right-aligned, enabled, editable one-line box holding a number (or
// nothing) opens the calculator over it.
class TextBoxKeys : public FieldKeys {
    Q_OBJECT

public:
    TextBoxKeys(QWidget* box, QObject* parent);

protected:
    bool keyPressed(QKeyEvent& event) override;
    void focusedIn() override;

private:
    bool openCalculator();
};

}  // namespace addon
