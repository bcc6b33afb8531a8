/*
 * Creates a host window, puts the control on it, hands over connection and properties, and shows
 * it, giving up with null at the first step that fails.
 */
#include "hosted_screen.h"

#include "widget_driver.h"

#include "platform/db/connection.h"
#include "widgets/module_control.h"

#include <QVariant>

namespace testsupport {

widgets::ModuleControl* openHostedScreen(QPointer<widgets::HostWindow>& host, const QString& progId,
                                         const QString& caption, db::Connection& connection,
                                         const HostProperties& properties,
                                         const std::function<void(widgets::ModuleControl&)>& beforeShow)
{
    host = new widgets::HostWindow;
    host->setWindowTitle(caption);
    widgets::ModuleControl* screen = host->addControl(progId);
    if (!screen)
        return nullptr;
    // The connection goes in before the other properties and before `beforeShow`, so both can
    // count on its being set.
    if (!screen->setHostProperty("Connection", QVariant::fromValue(&connection)))
        return nullptr;
    for (const auto& [name, value] : properties) {
        if (!screen->setHostProperty(name, value)) {
            ADD_FAILURE() << "the screen refused its property " << name.toStdString();
            return nullptr;
        }
    }
    if (beforeShow)
        beforeShow(*screen);
    host->show();
    host->activateWindow();
    // A window that was deleted or hidden also ends the wait, so a screen that closes itself is
    // told apart below instead of running into the time limit.
    const bool opened = uidriver::waitUntil(
        [&host] { return host.isNull() || !host->isVisible() || host->isActiveWindow(); },
        "the screen's window to open or close");
    if (!opened || host.isNull() || !host->isActiveWindow())
        return nullptr;
    return screen;
}

}  // namespace testsupport
