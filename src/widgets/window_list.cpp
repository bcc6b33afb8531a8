/*
 * Keeps weak pointers to open windows and watches each through an event filter and its destroyed
 * signal. Both ways out of the list end in remove(), which emits changed() only when an entry
 * really went.
 */
#include "widgets/window_list.h"

#include <QEvent>

namespace widgets {

WindowList::WindowList(QObject* parent) : QObject(parent) {}

void WindowList::add(QWidget* window)
{
    if (!window || windows_.contains(window))
        return;
    windows_.append(window);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &WindowList::remove);
    emit changed();
}

QList<QWidget*> WindowList::windows() const
{
    QList<QWidget*> open;
    for (const QPointer<QWidget>& window : windows_) {
        if (window)
            open.append(window);
    }
    return open;
}

QWidget* WindowList::find(const QString& caption) const
{
    for (QWidget* window : windows()) {
        if (window->windowTitle() == caption)
            return window;
    }
    return nullptr;
}

bool WindowList::closeAll()
{
    // windows() gives a copy, which the loop needs: closing a window hides it, and that takes it
    // out of windows_ meanwhile.
    for (QWidget* window : windows()) {
        if (!window->close())
            return false;
    }
    return true;
}

bool WindowList::eventFilter(QObject* watched, QEvent* event)
{
    // A window that closes is hidden by its own choice; a minimised one is
    // hidden by the window system and stays listed.
    if (event->type() == QEvent::Hide && !event->spontaneous())
        forget(watched);
    return QObject::eventFilter(watched, event);
}

void WindowList::remove(QObject* window)
{
    const auto before = windows_.size();
    // When destroyed arrives the weak pointer is already null and can't be compared with the
    // window, so null entries are dropped as well.
    windows_.removeIf([window](const QPointer<QWidget>& listed) {
        return !listed || static_cast<QObject*>(listed.data()) == window;
    });
    if (windows_.size() != before)
        emit changed();
}

void WindowList::forget(QObject* window)
{
    // Filter and connection go together with the entry, so a hidden window can be added again
    // without a second connection, and its later destruction doesn't come back here.
    window->removeEventFilter(this);
    disconnect(window, &QObject::destroyed, this, &WindowList::remove);
    remove(window);
}

}  // namespace widgets
