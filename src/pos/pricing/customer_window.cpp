/*
 * Builds a modal dialog around a control created by its registered name, hands it the connection
 * and then the location and type, and blocks until the window is closed.
 */
#include "pos/pricing/customer_window.h"

#include "platform/db/connection.h"
#include "widgets/control_registry.h"
#include "widgets/module_control.h"
#include "widgets/screen_messages.h"

#include <QDialog>
#include <QVBoxLayout>

namespace pos {

void showCustomerWindow(QWidget* screen, db::Connection* connection, int locId, const QString& typeId)
{
    QDialog frmCust(screen->window());
    frmCust.setObjectName("frmCust");
    frmCust.setWindowTitle("Customers");
    auto* layout = new QVBoxLayout(&frmCust);
    widgets::ModuleControl* customers = nullptr;
    // A false result ends the call here, before the pointer, still null, would be used.
    if (!widgets::guarded(screen, [&] {
            customers = widgets::ControlRegistry::instance().create("QvPSSTUP.ctlCUST", &frmCust);
        }))
        return;
    layout->addWidget(customers);
    customers->setHostProperty("Connection", QVariant::fromValue(connection));
    // The call goes by name, so a renamed or retyped InitValues still compiles and fails only at
    // run time.
    QMetaObject::invokeMethod(customers, "InitValues", Q_ARG(int, locId), Q_ARG(QString, typeId));
    frmCust.exec();
}

}  // namespace pos
