/*
 * Gives each database test its own database and connection. SetUp creates the database first,
 * since the connection needs its connection string; run() and value() work through that
 * connection, and TearDown releases both in reverse order.
 */
#include "backend_fixture.h"

#include "platform/db/query.h"

namespace db {

void PrintTo(Backend backend, std::ostream* out)
{
    *out << testsupport::backendName(backend);
}

}  // namespace db

namespace testsupport {

const char* backendName(db::Backend backend)
{
    return backend == db::Backend::SQLite ? "SQLite" : "PostgreSQL";
}

std::string backendTestName(const testing::TestParamInfo<db::Backend>& info)
{
    return backendName(info.param);
}

template <Schema schema>
void DatabaseTest<schema>::SetUp()
{
    // On a skip or failure the macro returns from SetUp, so both pointers stay null, which reset()
    // in TearDown accepts.
    KESTRIX_REQUIRE_BACKEND(backend());
    database_ = std::make_unique<TestDatabase>(backend(), schema);
    connection_ = std::make_unique<db::Connection>(database_->connectionString());
}

template <Schema schema>
void DatabaseTest<schema>::TearDown()
{
    connection_.reset();
    database_.reset();
}

template <Schema schema>
void DatabaseTest<schema>::run(const QString& sql, const std::vector<db::Value>& values)
{
    db::execute(connection(), sql, values);
}

template <Schema schema>
QVariant DatabaseTest<schema>::value(const QString& sql, const std::vector<db::Value>& values)
{
    return db::scalar(connection(), sql, values);
}

// The template bodies live here, so another schema needs its line both here and among the extern
// declarations.
template class DatabaseTest<Schema::None>;
template class DatabaseTest<Schema::Company>;

}  // namespace testsupport
