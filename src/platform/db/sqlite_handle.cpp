#include "platform/db/sqlite_handle.h"

#include "core/error.h"
#include "platform/db/connection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace db {

// Qt's SQLite driver lends its connection; both use the system libsqlite3.
sqlite3* sqliteHandle(Connection& connection)
{
    const QVariant handle = connection.handle().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw core::Error(QStringLiteral("The SQLite driver gave no connection handle"));
    return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace db
