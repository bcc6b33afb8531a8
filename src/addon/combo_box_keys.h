#pragma once

#include "addon/field_keys.h"

namespace addon {

// A combo box: Enter moves to the next field; its arrows keep their meaning.
class ComboBoxKeys : public FieldKeys {
    Q_OBJECT

public:
    ComboBoxKeys(QWidget* combo, QObject* parent);

protected:
    bool keyPressed(QKeyEvent& event) override;
};

}  // namespace addon
