#pragma once

#include "test_database.h"

#include "platform/db/backend.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace db {
// Failure messages show the back end by name.
void PrintTo(Backend backend, std::ostream* out);
}  // namespace db

namespace testsupport {

const char* backendName(db::Backend backend);
// Test names end in "/SQLite" or "/PostgreSQL".
std::string backendTestName(const testing::TestParamInfo<db::Backend>& info);

// One test source for both back ends (KESTRIX_BOTH_BACKENDS): each test gets
// a fresh database holding `schema` and a connection to it. Fixtures built
// on this one call SetUp() of their base first and return when IsSkipped()
// or HasFatalFailure().
template <Schema schema>
class DatabaseTest : public testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Backend backend() const { return GetParam(); }
    const QString& connectionString() const { return database_->connectionString(); }
    db::Connection& connection() { return *connection_; }

    void run(const QString& sql, const std::vector<db::Value>& values = {});
    QVariant value(const QString& sql, const std::vector<db::Value>& values = {});

private:
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
};

extern template class DatabaseTest<Schema::None>;
extern template class DatabaseTest<Schema::Company>;

// An empty database.
class BackendTest : public DatabaseTest<Schema::None> {};
// A company database, as sql_db.sql creates it.
class CompanyDatabaseTest : public DatabaseTest<Schema::Company> {};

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
