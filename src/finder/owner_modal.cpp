#include "finder/owner_modal.h"

#include <QDialog>
#include <QPointer>
#include <QSet>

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
    dialog.setWindowModality(Qt::WindowModal);
    const int result = dialog.exec();
    if (window) {
        window->raise();
        window->activateWindow();
    }
    return result;
}

}  // namespace finder
