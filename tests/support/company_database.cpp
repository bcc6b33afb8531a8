#include "company_database.h"

#include "core/error.h"
#include "database/schema_runner.h"
#include "platform/db/connection_string.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <map>

namespace testsupport {

namespace {

std::atomic<int> companyCounter{0};

// The run's first company database of a back end, built by the script;
// the others are copies of it.
class CompanyTemplate {
public:
    explicit CompanyTemplate(db::Backend backend) : database_(backend)
    {
        db::Connection connection(database_.connectionString());
        database::runSchemaScript(connection, companySchemaScript());
    }

    // The file on SQLite, the database name on PostgreSQL.
    QString source() const
    {
        const auto parts = db::ConnectionString::parse(database_.connectionString());
        return parts.value(database_.backend() == db::Backend::SQLite ? "Data Source" : "Initial Catalog");
    }

private:
    EmptyDatabase database_;
};

std::map<db::Backend, std::unique_ptr<CompanyTemplate>>& templates()
{
    static std::map<db::Backend, std::unique_ptr<CompanyTemplate>> built;
    return built;
}

QString templateSource(db::Backend backend)
{
    auto& slot = templates()[backend];
    if (!slot)
        slot = std::make_unique<CompanyTemplate>(backend);
    return slot->source();
}

// Drops the templates at the end of the run, while Qt's SQL drivers are
// still loaded.
class TemplateCleanup : public testing::Environment {
public:
    void TearDown() override { templates().clear(); }
};

[[maybe_unused]] testing::Environment* const templateCleanup =
    testing::AddGlobalTestEnvironment(new TemplateCleanup);

}  // namespace

QString companySchemaScript()
{
    return QStringLiteral(KESTRIX_SCHEMA_SCRIPT);
}

CompanyDatabase::CompanyDatabase(db::Backend backend) : backend_(backend)
{
    const QString source = templateSource(backend);
    if (backend == db::Backend::SQLite) {
        folder_ = std::make_unique<QTemporaryDir>();
        const QString file = folder_->filePath("company.db");
        if (!folder_->isValid() || !QFile::copy(source, file))
            throw core::Error(QString("Cannot copy the company database %1 to %2").arg(source, file));
        connectionString_ = db::ConnectionString::sqlite(file);
        return;
    }
    serverDatabase_ = QString("kx_c_%1_%2").arg(QCoreApplication::applicationPid()).arg(++companyCounter);
    db::Connection admin(postgresServer());
    const db::Dialect& dialect = admin.dialect();
    db::execute(admin, QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dialect.quoteIdentifier(serverDatabase_)));
    db::execute(admin, QString("CREATE DATABASE %1 TEMPLATE %2")
                           .arg(dialect.quoteIdentifier(serverDatabase_), dialect.quoteIdentifier(source)));
    db::ConnectionString parts = db::ConnectionString::parse(postgresServer());
    parts.set("Initial Catalog", serverDatabase_);
    connectionString_ = parts.toString();
}

CompanyDatabase::~CompanyDatabase()
{
    if (serverDatabase_.isEmpty())
        return;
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
    connection_.reset();
    database_.reset();
}

}  // namespace testsupport
