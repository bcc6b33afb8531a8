/*
 * Gives each test a company database of its own, copied from a shared template: a file in a
 * temporary folder on SQLite, a new database on the PostgreSQL server. The constructor makes the
 * copy and its connection string, and the destructor removes it. The fixture creates the database
 * before its connection and releases them in the reverse order.
 */
#include "company_database.h"

#include "company_template.h"

#include "core/error.h"
#include "platform/db/connection_string.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>

namespace testsupport {

namespace {

std::atomic<int> companyCounter{0};

}  // namespace

QString companySchemaScript()
{
    return QStringLiteral(KESTRIX_SCHEMA_SCRIPT);
}

QString earlierSchemaScript(const QString& schema, int version)
{
    return QString("%1/%2-%3.sql").arg(QStringLiteral(KESTRIX_EARLIER_SCHEMAS), schema).arg(version);
}

CompanyDatabase::CompanyDatabase(db::Backend backend) : backend_(backend)
{
    const QString source = companyTemplate(backend);
    if (backend == db::Backend::SQLite) {
        folder_ = std::make_unique<QTemporaryDir>();
        const QString file = folder_->filePath("company.db");
        if (!folder_->isValid() || !QFile::copy(source, file))
            throw core::Error(QString("Cannot copy the company database %1 to %2").arg(source, file));
        connectionString_ = db::ConnectionString::sqlite(file);
        return;
    }
    // The process id keeps test programs apart and the counter the databases within one, as in
    // kx_c_4242_1. Ids are reused, so a database left under the same name is dropped first.
    serverDatabase_ = QString("kx_c_%1_%2").arg(QCoreApplication::applicationPid()).arg(++companyCounter);
    db::Connection admin(postgresServer());
    const db::Dialect& dialect = admin.dialect();
    db::execute(admin, QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dialect.quoteIdentifier(serverDatabase_)));
    db::execute(admin, QString("CREATE DATABASE %1 TEMPLATE %2")
                           .arg(dialect.quoteIdentifier(serverDatabase_), dialect.quoteIdentifier(source)));
    // Only the database name changes; the other settings stay those of the configured server.
    db::ConnectionString parts = db::ConnectionString::parse(postgresServer());
    parts.set("Initial Catalog", serverDatabase_);
    connectionString_ = parts.toString();
}

CompanyDatabase::~CompanyDatabase()
{
    // The name stays empty on SQLite, where folder_ removes the file with its directory.
    if (serverDatabase_.isEmpty())
        return;
    // An exception leaving a destructor would end the test program, so a failed drop is reported
    // as a test failure instead.
    try {
        db::Connection admin(postgresServer());
        db::execute(admin, QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                               .arg(admin.dialect().quoteIdentifier(serverDatabase_)));
    } catch (const std::exception& error) {
        ADD_FAILURE() << "Could not drop the test database " << serverDatabase_.toStdString() << ": "
                      << error.what();
    }
}

void CompanyDatabaseTest::SetUp()
{
    KESTRIX_REQUIRE_BACKEND(backend());
    database_ = std::make_unique<CompanyDatabase>(backend());
    connection_ = std::make_unique<db::Connection>(database_->connectionString());
}

void CompanyDatabaseTest::TearDown()
{
    // The connection closes before its database is removed. Both resets do nothing on an empty
    // pointer, so this also holds when SetUp() stopped early.
    connection_.reset();
    database_.reset();
}

}  // namespace testsupport
