/*
 * Works out where a window goes and moves it there. The centring functions settle the window's
 * size first, then centre its frame on an area and push the result back inside the screen; the
 * small geometry helpers do the arithmetic.
 */
#include "widgets/window_position.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace widgets {

QPoint centredOn(const QRect& area, const QSize& size)
{
    // A window larger than the area gets a negative offset: 1200 on 1000 starts 100 before the
    // area's left edge.
    return area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

QPoint heldInside(const QRect& window, const QRect& area)
{
    // QRect::right() is left + width - 1, hence the + 1. On an area 1920 wide from 0, a window of
    // 400 at 1700 moves to 1520; one of 2000 would get -80, and the outer max brings it to 0.
    const int left = std::max(std::min(window.left(), area.right() + 1 - window.width()), area.left());
    const int top = std::max(std::min(window.top(), area.bottom() + 1 - window.height()), area.top());
    return {left, top};
}

QMargins frameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

QSize frameSize(const QWidget& window, const QMargins& likelyFrame)
{
    return window.isVisible() ? window.frameGeometry().size() : window.size().grownBy(likelyFrame);
}

void centreWindowOn(QWidget& window, const QRect& area, const QMargins& likelyFrame)
{
    // A layout sets the window's size when it first runs, at the show; a
    // window never resized takes its size hint there.
    if (QLayout* layout = window.layout())
        layout->activate();
    // Only a window nobody has sized takes its size hint; an explicit resize sets WA_Resized and
    // is kept.
    if (!window.isVisible() && !window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    // A window's move places its frame.
    const QSize size = frameSize(window, likelyFrame);
    QRect placed(centredOn(area, size), size);
    // No screen is found when the area's centre lies outside all of them; the window's own screen
    // then serves.
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = window.screen();
    if (screen)
        placed.moveTopLeft(heldInside(placed, screen->availableGeometry()));
    window.move(placed.topLeft());
}

void centreOnOpener(QWidget& window)
{
    const QWidget* opener = QApplication::activeWindow();
    // Centring the window on itself would leave it where it is, so it falls through to the screen.
    if (opener == &window)
        opener = nullptr;
    if (opener) {
        centreWindowOn(window, opener->frameGeometry(), frameMargins(*opener));
        return;
    }
    if (const QScreen* screen = window.screen())
        centreWindowOn(window, screen->availableGeometry());
}

}  // namespace widgets
