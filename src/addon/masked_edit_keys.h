#pragma once

#include "addon/field_keys.h"

namespace addon {

// A masked edit box: the whole text is selected on focus, Enter and Down
// move to the next field and Up to the previous one.
class MaskedEditKeys : public FieldKeys {
    Q_OBJECT

public:
    MaskedEditKeys(QWidget* box, QObject* parent);

protected:
    bool keyPressed(QKeyEvent& event) override;
    void focusedIn() override;
};

}  // namespace addon
