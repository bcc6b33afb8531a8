#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace shell {

// Where the dispatcher's windows open. Each is owned by the main window as
// a dialog of it, so the window system keeps it above the main window
// (transient for it on X11) and minimises and restores it with it; it
// closes by Escape or Ctrl+W. A screen created by its ProgID opens over the
// main window's item list, each further one a title bar's height down and
// to the right of the one before, always inside the main window; the
// others open centred on the main window's screen. Without an owner (a
// dispatcher of its own in a test) windows open where the window system
// puts them.
class WindowPlacement {
public:
    WindowPlacement() = default;
    WindowPlacement(QWidget& owner, QWidget& area) : owner_(&owner), area_(&area) {}

    // Gives a window that has no parent the owner, keeping it a window.
    void own(QWidget& window) const;
    // Puts the window at the place of the screen that `openBefore` screens
    // precede.
    void cascade(QWidget& window, int openBefore) const;
    // Centres the window on the screen the main window is on.
    void centre(QWidget& window) const;

    // The place: ten steps down the diagonal, then back to the corner.
    static QPoint cascadePosition(QPoint areaTopLeft, int step, int openBefore);

private:
    QPointer<QWidget> owner_;
    QPointer<QWidget> area_;
};

}  // namespace shell
