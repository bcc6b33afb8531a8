#pragma once

#include "platform/db/backend.h"
#include "platform/db/connection.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace db {
// Failure messages show the back end by name.
void PrintTo(Backend backend, std::ostream* out);
}  // namespace db

namespace testsupport {

const char* backendName(db::Backend backend);
// Test names end in "/SQLite" or "/PostgreSQL".
std::string backendTestName(const testing::TestParamInfo<db::Backend>& info);

// KESTRIX_TEST_PG: a connection string to a server's "postgres" database
// with a login that may create databases; empty when not set.
QString postgresServer();

// On that server: a new database with a name of this run's own, empty or a
// copy of `templateName` (which nobody may be connected to); its connection
// string; its removal, whoever is still connected.
QString createServerDatabase(const QString& templateName = {});
QString serverDatabaseConnectionString(const QString& name);
void dropServerDatabase(const QString& name);

// An empty database of its own, removed again with the object: a new file
// in a temporary folder on SQLite; on PostgreSQL a throw-away database on
// the KESTRIX_TEST_PG server, with the citext extension, dropped at the end.
// Throws core::Error for PostgreSQL when no server is configured.
class EmptyDatabase {
public:
    explicit EmptyDatabase(db::Backend backend);
    ~EmptyDatabase();
    EmptyDatabase(const EmptyDatabase&) = delete;
    EmptyDatabase& operator=(const EmptyDatabase&) = delete;

    db::Backend backend() const { return backend_; }
    const QString& connectionString() const { return connectionString_; }

private:
    db::Backend backend_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString serverDatabase_;
    QString connectionString_;
};

// One test source for both back ends: each test gets an empty database and
// a connection to it. Fixtures built on this one call BackendTest::SetUp()
// first and return when IsSkipped() or HasFatalFailure().
class BackendTest : public testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Backend backend() const { return GetParam(); }
    const QString& connectionString() const { return database_->connectionString(); }
    db::Connection& connection() { return *connection_; }

private:
    std::unique_ptr<EmptyDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace testsupport

// In a test body or SetUp(): PostgreSQL without KESTRIX_TEST_PG skips the
// test, or fails it when CI is set (CI always has a server).
#define KESTRIX_REQUIRE_BACKEND(backend)                                                  \
    do {                                                                                  \
        if ((backend) == db::Backend::PostgreSQL && testsupport::postgresServer().isEmpty()) { \
            if (qEnvironmentVariableIsSet("CI"))                                          \
                FAIL() << "KESTRIX_TEST_PG must be set in CI";                            \
            GTEST_SKIP() << "PostgreSQL tests skipped: KESTRIX_TEST_PG is not set";       \
        }                                                                                 \
    } while (false)

// Runs every test of a BackendTest suite on SQLite and on PostgreSQL.
#define KESTRIX_BOTH_BACKENDS(suite)                                                      \
    INSTANTIATE_TEST_SUITE_P(Backends, suite,                                             \
                             testing::Values(db::Backend::SQLite, db::Backend::PostgreSQL), \
                             testsupport::backendTestName)

// Runs a suite about one back end's own behaviour on that back end only.
#define KESTRIX_ONE_BACKEND(suite, backend)                                               \
    INSTANTIATE_TEST_SUITE_P(Backend, suite, testing::Values(db::Backend::backend),       \
                             testsupport::backendTestName)
