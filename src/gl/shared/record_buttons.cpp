/*
 * Makes the Save, Delete and Close buttons as children of the screen, the first two disabled until
 * the screen enables them.
 */
#include "gl/shared/record_buttons.h"

#include "widgets/field_validator.h"

#include <QPushButton>

namespace gl {

RecordButtons recordButtons(QWidget* screen)
{
    RecordButtons buttons{new QPushButton("&Save", screen), new QPushButton("&Delete", screen),
                          new QPushButton("&Close", screen)};
    buttons.save->setEnabled(false);
    buttons.remove->setEnabled(false);
    // Close has to work even while a box holds text its check refuses.
    widgets::FieldValidator::setCausesValidation(buttons.close, false);
    return buttons;
}

}  // namespace gl
