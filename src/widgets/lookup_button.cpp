#include "widgets/lookup_button.h"

#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace widgets {

QPushButton* lookupButton(QWidget* parent)
{
    auto* button = new QPushButton("...", parent);
    button->setFocusPolicy(Qt::NoFocus);
    // As wide as its dots and the style's margins, never stretched: the box beside it takes the room.
    const QStyle* style = button->style();
    const int width = button->fontMetrics().horizontalAdvance(button->text())
                      + 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                             + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    button->setFixedWidth(std::max(width, button->sizeHint().height()));
    return button;
}

}  // namespace widgets
