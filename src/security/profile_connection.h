#pragma once

#include <QString>

namespace security {

// What the profile editor shows, for building the company connection string.
struct ProfileConnectionFields {
    int databaseType = 0;
    QString serverName;
    QString port;  // empty: the server's default
    QString loginName;
    QString password;
    QString database;
};

// The connection string of a profile: PostgreSQL for the server type, SQLite
// for the file type (the file's absolute path, so that the company opens
// from any folder), the empty text for any other. Typed values are quoted
// where needed, so no text can add a keyword.
QString profileConnectionString(const ProfileConnectionFields& fields);

// The port a stored connection string names, or the empty text.
QString portOf(const QString& connectionString);

// Opens and closes a connection with the string; throws core::Error with the
// back end's description when it cannot be opened. A file database must
// exist: opening a missing one would create an empty file.
void testConnection(const QString& connectionString);

// Throws core::Error naming the file when a file database's file is not
// there: opening it would leave an empty file where none was. Nothing for
// a server database.
void refuseMissingDatabaseFile(const QString& connectionString);

}  // namespace security
