#pragma once

#include "addon/field_keys.h"

namespace addon {

// A date picker: Down moves to the next field and Up to the previous one
// (with no Shift, Ctrl or Alt held), Enter to the next one whatever is held.
class DatePickerKeys : public FieldKeys {
    Q_OBJECT

public:
    DatePickerKeys(QWidget* picker, QObject* parent);

protected:
    bool keyPressed(QKeyEvent& event) override;
};

}  // namespace addon
