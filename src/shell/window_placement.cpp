#include "shell/window_placement.h"

#include <QStyle>

namespace shell {

namespace {

constexpr int kCascadeSteps = 10;

}  // namespace

void WindowPlacement::own(QWidget& window) const
{
    if (owner_ && !window.parentWidget() && &window != owner_)
        window.setParent(owner_, window.windowFlags() | Qt::Window);
}

void WindowPlacement::cascade(QWidget& window, int openBefore) const
{
    if (!area_)
        return;
    const int step = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    window.move(cascadePosition(area_->mapToGlobal(QPoint(0, 0)), step, openBefore));
}

QPoint WindowPlacement::cascadePosition(QPoint areaTopLeft, int step, int openBefore)
{
    const int steps = openBefore % kCascadeSteps;
    return areaTopLeft + QPoint(step * steps, step * steps);
}

}  // namespace shell
