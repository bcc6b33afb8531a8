/*
 * Places and owns the windows opened over the main window. Both widgets are held as QPointer, so
 * once they are destroyed the methods do nothing instead of using a dead pointer.
 */
#include "shell/window_placement.h"

#include "widgets/window_keys.h"
#include "widgets/window_position.h"

#include <QScreen>
#include <QStyle>

namespace shell {

namespace {

constexpr int kCascadeSteps = 10;

}  // namespace

void WindowPlacement::own(QWidget& window) const
{
    if (!owner_ || window.parentWidget() || &window == owner_)
        return;
    // Only a dialog's window is made transient for its parent on X11; a
    // plain window would be a stranger the window manager may put behind.
    const Qt::WindowFlags hints = (window.windowFlags() & ~Qt::WindowType_Mask) | Qt::WindowTitleHint
                                  | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    // setParent() hides the widget, so own() belongs before the window is shown.
    window.setParent(owner_, hints | Qt::Dialog);
    widgets::closeByKeys(window);
}

void WindowPlacement::cascade(QWidget& window, int openBefore) const
{
    if (!area_ || !owner_)
        return;
    const int step = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const QPoint place = cascadePosition(area_->mapToGlobal(QPoint(0, 0)), step, openBefore);
    // The margins are measured on the owner because a window not yet shown has no frame of its own
    // to measure.
    const QSize size = widgets::frameSize(window, widgets::frameMargins(*owner_));
    window.move(widgets::heldInside(QRect(place, size), owner_->frameGeometry()));
}

void WindowPlacement::centre(QWidget& window) const
{
    if (!owner_)
        return;
    if (const QScreen* screen = owner_->screen())
        widgets::centreWindowOn(window, screen->availableGeometry(), widgets::frameMargins(*owner_));
}

QPoint WindowPlacement::cascadePosition(QPoint areaTopLeft, int step, int openBefore)
{
    // With openBefore 12 and a step of 30, 12 % 10 gives 2 steps, so the window opens 60 right of
    // and 60 below the corner.
    const int steps = openBefore % kCascadeSteps;
    return areaTopLeft + QPoint(step * steps, step * steps);
}

}  // namespace shell
