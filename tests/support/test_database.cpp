#include "test_database.h"

#include "company_template.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>

namespace testsupport {

namespace {

std::atomic<int> databaseCounter{0};

// What the run keeps on the server: one connection for creating and
// dropping databases (each login costs a password exchange), and the
// empty database that the others are copied from, with citext in it
// (a copy takes a fraction of CREATE DATABASE plus CREATE EXTENSION).
class ServerRun {
public:
    db::Connection& admin()
    {
        if (!admin_)
            admin_ = std::make_unique<db::Connection>(postgresServer());
        return *admin_;
    }

    const QString& emptyTemplate()
    {
        if (emptyTemplate_.isEmpty()) {
            const QString name = createServerDatabase();
            db::Connection connection(serverDatabaseConnectionString(name));
            db::execute(connection, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
            emptyTemplate_ = name;
        }
        return emptyTemplate_;
    }

    void end()
    {
        if (!emptyTemplate_.isEmpty()) {
            try {
                dropServerDatabase(emptyTemplate_);
            } catch (const std::exception& error) {
                ADD_FAILURE() << "Could not drop the template database " << emptyTemplate_.toStdString() << ": "
                              << error.what();
            }
        }
        emptyTemplate_.clear();
        admin_.reset();
    }

private:
    std::unique_ptr<db::Connection> admin_;
    QString emptyTemplate_;
};

ServerRun& serverRun()
{
    static ServerRun run;
    return run;
}

// Ends the server's part at the end of the run, while Qt's SQL drivers are
// still loaded.
class ServerRunCleanup : public testing::Environment {
public:
    void TearDown() override { serverRun().end(); }
};

[[maybe_unused]] testing::Environment* const serverRunCleanup =
    testing::AddGlobalTestEnvironment(new ServerRunCleanup);

QString quotedName(const db::Connection& connection, const QString& name)
{
    return connection.dialect().quoteIdentifier(name);
}

// The database a new one on the server is copied from.
QString serverTemplate(Schema schema)
{
    return schema == Schema::Company ? companyTemplate(db::Backend::PostgreSQL) : serverRun().emptyTemplate();
}

}  // namespace

QString postgresServer()
{
    return qEnvironmentVariable("KESTRIX_TEST_PG");
}

QString createServerDatabase(const QString& templateName)
{
    if (postgresServer().isEmpty())
        throw core::Error(QStringLiteral("KESTRIX_TEST_PG is not set"));
    const QString name =
        QStringLiteral("kx_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++databaseCounter);
    db::Connection& admin = serverRun().admin();
    // A run that crashed under the same process id may have left one behind.
    db::execute(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quotedName(admin, name)));
    QString create = QStringLiteral("CREATE DATABASE %1").arg(quotedName(admin, name));
    if (!templateName.isEmpty())
        create += QStringLiteral(" TEMPLATE %1").arg(quotedName(admin, templateName));
    // Copying the template's files takes a third of the time that writing
    // each of its pages to the log does (the default from PostgreSQL 15).
    static const bool fileCopy = db::scalar(admin, QStringLiteral("SHOW server_version_num")).toInt() >= 150000;
    if (fileCopy)
        create += QStringLiteral(" STRATEGY FILE_COPY");
    db::execute(admin, create);
    return name;
}

QString serverDatabaseConnectionString(const QString& name)
{
    db::ConnectionString parts = db::ConnectionString::parse(postgresServer());
    parts.set(QStringLiteral("Initial Catalog"), name);
    return parts.toString();
}

void dropServerDatabase(const QString& name)
{
    db::Connection& admin = serverRun().admin();
    db::execute(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quotedName(admin, name)));
}

TestDatabase::TestDatabase(db::Backend backend, Schema schema) : backend_(backend)
{
    if (backend == db::Backend::PostgreSQL) {
        serverDatabase_ = createServerDatabase(serverTemplate(schema));
        connectionString_ = serverDatabaseConnectionString(serverDatabase_);
        return;
    }
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid())
        throw core::Error(QStringLiteral("Cannot make a temporary folder: %1").arg(folder_->errorString()));
    const QString file = folder_->filePath(QStringLiteral("company.db"));
    if (schema == Schema::Company) {
        const QString source = companyTemplate(backend);
        if (!QFile::copy(source, file))
            throw core::Error(QStringLiteral("Cannot copy the company database %1 to %2").arg(source, file));
    }
    connectionString_ = db::ConnectionString::sqlite(file);
}

TestDatabase::~TestDatabase()
{
    if (serverDatabase_.isEmpty())
        return;
    try {
        dropServerDatabase(serverDatabase_);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "Could not drop the test database " << serverDatabase_.toStdString() << ": "
                      << error.what();
    }
}

}  // namespace testsupport
