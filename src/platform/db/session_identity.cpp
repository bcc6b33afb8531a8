#include "platform/db/session_identity.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_handle.h"

#include <QSysInfo>

#include <mutex>

#include <sqlite3.h>

namespace db {

namespace {

std::mutex identityLock;
QString currentLogin;
// What the SQLite functions return, kept as the triggers call them per row.
// SQLite has no database user: without a login the account that runs the
// program stands for it.
QByteArray sqliteLogin = qgetenv("USER");

const QByteArray& hostUtf8()
{
    static const QByteArray host = QSysInfo::machineHostName().toUtf8();
    return host;
}

void returnText(sqlite3_context* context, const QByteArray& utf8)
{
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void sqliteLoginFunction(sqlite3_context* context, int, sqlite3_value**)
{
    const std::lock_guard guard(identityLock);
    returnText(context, sqliteLogin);
}

void sqliteHostFunction(sqlite3_context* context, int, sqlite3_value**)
{
    returnText(context, hostUtf8());
}

}  // namespace

void setLoginName(const QString& name)
{
    const std::lock_guard guard(identityLock);
    currentLogin = name;
    sqliteLogin = name.isEmpty() ? qgetenv("USER") : name.toUtf8();
}

QString loginName()
{
    const std::lock_guard guard(identityLock);
    return currentLogin;
}

QString workstationName()
{
    return QString::fromUtf8(hostUtf8());
}

void handSessionIdentity(Connection& connection)
{
    if (connection.backend() == Backend::SQLite) {
        sqlite3* database = sqliteHandle(connection);
        sqlite3_create_function_v2(database, "kestrix_login", 0, SQLITE_UTF8, nullptr, sqliteLoginFunction,
                                   nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(database, "kestrix_host", 0, SQLITE_UTF8, nullptr, sqliteHostFunction,
                                   nullptr, nullptr, nullptr);
        return;
    }
    // The login is read when the connection opens: one logged in later
    // reaches connections opened after it.
    execute(connection, QStringLiteral("SELECT set_config('kestrix.login', ?, false), set_config('kestrix.host', ?, false)"),
            {loginName(), workstationName()});
}

}  // namespace db
