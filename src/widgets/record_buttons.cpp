/*
 * Makes the three buttons as children of the screen, which therefore owns them; placing them in a
 * layout is left to the caller.
 */
#include "widgets/record_buttons.h"

#include "widgets/field_validator.h"

#include <QPushButton>

namespace widgets {

RecordButtons recordButtons(QWidget* screen)
{
    RecordButtons buttons{new QPushButton("&Save", screen), new QPushButton("&Delete", screen),
                          new QPushButton("&Close", screen)};
    buttons.save->setEnabled(false);
    buttons.remove->setEnabled(false);
    FieldValidator::setCausesValidation(buttons.close, false);
    return buttons;
}

}  // namespace widgets
