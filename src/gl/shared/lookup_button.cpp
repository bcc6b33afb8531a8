/*
 * Makes the "..." button beside a box; clicking it leaves the focus where it was.
 */
#include "gl/shared/lookup_button.h"

#include <QPushButton>

namespace gl {

QPushButton* lookupButton(QWidget* parent)
{
    auto* button = new QPushButton("...", parent);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace gl
