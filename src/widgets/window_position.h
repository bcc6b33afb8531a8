#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace widgets {

// The top left corner that centres a window of `size` on `area`.
QPoint centredOn(const QRect& area, const QSize& size);
// The top left corner of `window` moved the least that keeps it inside
// `area`; a window larger than the area keeps to its left and top edges.
QPoint heldInside(const QRect& window, const QRect& area);

// The window's frame around its inside: known once it is shown.
QMargins frameMargins(const QWidget& window);
// The size of the window's frame; before it is shown, its size with the
// frame it is likely to get (another window's, as the window manager draws
// them alike).
QSize frameSize(const QWidget& window, const QMargins& likelyFrame = {});

// Moves a window (not yet shown, or shown) to the centre of `area` at the
// size it has once its layout has run, and keeps it on its screen.
void centreWindowOn(QWidget& window, const QRect& area, const QMargins& likelyFrame = {});

// Centres a window that is not yet shown on the window it is opened from
// (the active one), or on its screen when none is active; kept on the screen.
void centreOnOpener(QWidget& window);

}  // namespace widgets
