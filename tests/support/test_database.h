#pragma once

#include "platform/db/backend.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// KESTRIX_TEST_PG: a connection string to a server's "postgres" database
// with a login that may create databases; empty when not set.
QString postgresServer();

// On that server: a new database with a name of this run's own, empty or a
// copy of `templateName` (which nobody may be connected to); its connection
// string; its removal, whoever is still connected.
QString createServerDatabase(const QString& templateName = {});
QString serverDatabaseConnectionString(const QString& name);
void dropServerDatabase(const QString& name);

// What a fresh test database holds: nothing (on PostgreSQL the citext
// extension), or what sql_db.sql creates.
enum class Schema { None, Company };

// A database of its own, removed again with the object: a file in a
// temporary folder on SQLite; on PostgreSQL a throw-away database on the
// KESTRIX_TEST_PG server, dropped at the end. A company database is a copy
// of the template the script built once (companyTemplate()), as running the
// whole script for every test would cost far more.
// Throws core::Error for PostgreSQL when no server is configured.
class TestDatabase {
public:
    TestDatabase(db::Backend backend, Schema schema);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    db::Backend backend() const { return backend_; }
    const QString& connectionString() const { return connectionString_; }

private:
    db::Backend backend_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString serverDatabase_;
    QString connectionString_;
};

}  // namespace testsupport
