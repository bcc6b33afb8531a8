/*
 * Builds, reads and tries out company connection strings. The database type picks the kind of
 * string, and a trial checks that a SQLite file exists before opening anything.
 */
#include "security/profile_connection.h"

#include "core/error.h"
#include "platform/db/backend.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "security/store_profile.h"

#include <QFileInfo>

namespace security {

namespace {

constexpr int defaultPostgresPort = 5432;

}  // namespace

QString profileConnectionString(const ProfileConnectionFields& fields)
{
    // A number that matches no case also ends in the empty text.
    switch (DatabaseType(fields.databaseType)) {
    case DatabaseType::Server: {
        bool numeric = false;
        // Text such as " 5433 " gives 5433; a blank or non-numeric port gives 5432.
        const int port = fields.port.trimmed().toInt(&numeric);
        return db::ConnectionString::postgres(fields.serverName, numeric ? port : defaultPostgresPort,
                                              fields.database, fields.loginName, fields.password);
    }
    case DatabaseType::File:
        // An empty path is passed on as it is, not resolved against the current folder.
        return db::ConnectionString::sqlite(fields.database.isEmpty() ? QString()
                                                                       : QFileInfo(fields.database).absoluteFilePath());
    case DatabaseType::Unsupported:
        break;
    }
    return {};
}

QString portOf(const QString& connectionString)
{
    try {
        return db::ConnectionString::parse(connectionString).value(QStringLiteral("Port"));
    } catch (const core::Error&) {
        return {};
    }
}

void refuseMissingDatabaseFile(const QString& connectionString)
{
    const db::Connection connection(connectionString);
    if (connection.backend() != db::Backend::SQLite)
        return;
    // The connection object serves to read the back end and file name and is not opened here. A
    // folder of that name is refused as well, since isFile() holds for files.
    const QString file = connection.property(QStringLiteral("Data Source"));
    if (!QFileInfo(file).isFile())
        throw core::Error(QStringLiteral("The database file \"%1\" does not exist.").arg(file));
}

void testConnection(const QString& connectionString)
{
    refuseMissingDatabaseFile(connectionString);
    db::Connection connection(connectionString);
    connection.open();
    connection.close();
}

}  // namespace security
