/*
 * Decides which back ends a run measures and makes and drops the databases it measures on. One
 * environment variable holds the server's connection string: when it is empty only SQLite is
 * offered. BenchDatabase derives its own connection string from it, while creating and dropping go
 * through short connections to the configured database.
 */
#include "bench_database.h"

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QStringList>

namespace bench {

namespace {

QString server()
{
    return qEnvironmentVariable("KESTRIX_TEST_PG");
}

// PostgreSQL cannot drop the database a session is connected to, so these statements run from the
// configured one.
void onServer(const QString& sql)
{
    db::Connection admin(server());
    admin.open();
    db::execute(admin, sql);
}

// A function's static is made at the first call, so atEnd also works from another file's static
// initialiser.
std::vector<std::function<void()>>& releases()
{
    static std::vector<std::function<void()>> all;
    return all;
}

}  // namespace

void atEnd(std::function<void()> release)
{
    releases().push_back(std::move(release));
}

// Releases run in the order they were registered, and a second call finds the list empty. A
// release must not call atEnd, which could move the vector being walked.
void releaseAll()
{
    for (auto& release : releases())
        release();
    releases().clear();
}

std::vector<db::Backend> backends()
{
    std::vector<db::Backend> all{db::Backend::SQLite};
    if (!server().isEmpty())
        all.push_back(db::Backend::PostgreSQL);
    return all;
}

const char* backendName(db::Backend backend)
{
    return backend == db::Backend::PostgreSQL ? "PostgreSQL" : "SQLite";
}

// Parts that are not positive whole numbers are skipped: "100,x,-5,2000" gives 100 and 2000. When
// none is left, the fallback stands.
std::vector<int> sizesFromEnvironment(const char* variable, std::vector<int> fallback)
{
    const QString text = qEnvironmentVariable(variable);
    if (text.isEmpty())
        return fallback;
    std::vector<int> sizes;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (ok && size > 0)
            sizes.push_back(size);
    }
    return sizes.empty() ? fallback : sizes;
}

BenchDatabase::BenchDatabase(db::Backend backend, const QString& name) : backend_(backend)
{
    if (backend == db::Backend::SQLite) {
        folder_ = std::make_unique<QTemporaryDir>();
        connectionString_ = db::ConnectionString::sqlite(folder_->filePath(name + QStringLiteral(".db")));
        return;
    }
    // Numbered too: two ledgers of one name (a benchmark's two sizes) must
    // not share a database, or making the second drops the first under its
    // connection.
    static int made = 0;
    // The name enters the SQL unquoted, where PostgreSQL folds it to lower case, but the
    // connection string keeps it as given, so `name` must be a lower-case identifier.
    serverDatabase_ =
        QStringLiteral("kx_bench_%1_%2_%3").arg(name).arg(QCoreApplication::applicationPid()).arg(++made);
    onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(serverDatabase_));
    onServer(QStringLiteral("CREATE DATABASE %1").arg(serverDatabase_));
    db::ConnectionString parts = db::ConnectionString::parse(server());
    parts.set(QStringLiteral("Initial Catalog"), serverDatabase_);
    connectionString_ = parts.toString();
    db::Connection connection(connectionString_);
    connection.open();
    // Extensions belong to one database, hence the connection to the new one.
    db::execute(connection, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
}

BenchDatabase::~BenchDatabase()
{
    if (serverDatabase_.isEmpty())
        return;
    // An exception leaving a destructor would end the program.
    try {
        onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(serverDatabase_));
    } catch (...) {
        // A database left behind is dropped by the next run of the same process id.
    }
}

}  // namespace bench
