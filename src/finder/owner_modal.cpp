#include "finder/owner_modal.h"

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QWindow>

namespace finder {

namespace {

QSet<const QWidget*>& busyWindows()
{
    static QSet<const QWidget*> windows;
    return windows;
}

}  // namespace

bool OwnerModal::isBusy(const QWidget& owner)
{
    return busyWindows().contains(owner.window());
}

int OwnerModal::exec(QDialog& dialog, QWidget& owner)
{
    QPointer<QWidget> window = owner.window();
    const QWidget* key = window.data();
    busyWindows().insert(key);
    struct Release {
        const QWidget* key;
        ~Release() { busyWindows().remove(key); }
    } release{key};
    // Qt's window modality blocks every window that shares an ancestor with
    // the dialog. A host window made a child of the main window would take
    // the main window and the other hosts with it, so the owner's link to its
    // own parent window is cut for the time the dialog is open.
    QPointer<QWindow> ownerHandle = window ? window->windowHandle() : nullptr;
    QPointer<QWindow> ownerParent = ownerHandle ? ownerHandle->transientParent() : nullptr;
    if (ownerHandle)
        ownerHandle->setTransientParent(nullptr);
    dialog.setWindowModality(Qt::WindowModal);
    const int result = dialog.exec();
    if (ownerHandle && ownerParent)
        ownerHandle->setTransientParent(ownerParent);
    if (window) {
        window->raise();
        window->activateWindow();
    }
    return result;
}

}  // namespace finder
