#include "widgets/lookup_button.h"

#include <QPushButton>

namespace widgets {

QPushButton* lookupButton(QWidget* parent)
{
    auto* button = new QPushButton("...", parent);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace widgets
