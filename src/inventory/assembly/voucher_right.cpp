/*
 * Asks the security component whether a user may print an assembly's linked voucher. The component
 * is driven by method name through Qt's meta-object system, and a missing component or a caught
 * exception means no.
 */
#include "inventory/assembly/voucher_right.h"

#include "platform/components/component_registry.h"
#include "platform/db/connection.h"

#include <QMetaObject>

namespace inventory::assembly {

bool mayPrintVoucher(const db::Connection& connection, const QString& user)
{
    const std::unique_ptr<QObject> security = platform::ComponentRegistry::instance().create("QvSEC.Security");
    if (!security)
        return false;
    // Starts as false because invokeMethod reports an unmatched method by returning false, not by
    // throwing; the right then stays refused.
    bool granted = false;
    try {
        // Init reads no argument: none is passed.
        QMetaObject::invokeMethod(security.get(), "Init", Q_ARG(QString, QString()));
        security->setProperty("ReturnConnectionString", connection.connectionString());
        QMetaObject::invokeMethod(security.get(), "ReturnRights", Q_RETURN_ARG(bool, granted), Q_ARG(QString, user),
                                  Q_ARG(QString, "ICRECVCH"), Q_ARG(QString, "Allow Linked Voucher Printing"),
                                  Q_ARG(QString, "Inventory"), Q_ARG(QString, "Editing"), Q_ARG(int, 1));
    } catch (const std::exception&) {
        return false;
    }
    return granted;
}

}  // namespace inventory::assembly
