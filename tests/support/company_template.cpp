#include "company_template.h"

#include "test_database.h"

#include "core/error.h"
#include "database/schema_fingerprint.h"
#include "database/schema_runner.h"
#include "database/schema_script.h"
#include "database/upgrade_steps.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <filesystem>

namespace testsupport {

namespace {

// Templates of older scripts kept for test programs still running them.
constexpr int kTemplatesKept = 3;
const char* const kSqlitePrefix = "kestrix-company-";
const char* const kPostgresPrefix = "kx_tpl_";
const char* const kPostgresBuildPrefix = "kx_build_";
// Serialises template builds across test programs on one server.
constexpr long long kBuildLock = 0x6b65737472697801;

// Names a template by the statements the script gives on the back end and
// the version it records, so a change to the schema, to the token expansion
// or to the steps builds a new one.
QString schemaKey(db::Backend backend)
{
    const db::Dialect& dialect = db::Dialect::of(backend);
    const auto statements = database::readSchemaFile(companySchemaScript(), dialect);
    const auto steps = database::readUpgradeStepsBeside(companySchemaScript(), dialect);
    return database::schemaFingerprint(statements) + QString("_v%1").arg(steps.back().version);
}

QString sqliteTemplate(const QString& key)
{
    const QDir folder = QDir::temp();
    const QString path = folder.filePath(kSqlitePrefix + key + ".db");
    if (QFile::exists(path))
        return path;
    const QString building = path + QString(".%1.building").arg(QCoreApplication::applicationPid());
    QFile::remove(building);
    {
        db::Connection connection(db::ConnectionString::sqlite(building));
        database::createDatabase(connection, companySchemaScript());
    }  // the last connection closing folds the WAL into the file
    // Another program may have finished the same template meanwhile; both are alike.
    std::filesystem::rename(building.toStdString(), path.toStdString());
    const auto all = folder.entryInfoList({QString(kSqlitePrefix) + "*.db"}, QDir::Files, QDir::Time);
    for (qsizetype i = kTemplatesKept; i < all.size(); ++i)
        QFile::remove(all[i].filePath());
    return path;
}

bool serverHasDatabase(db::Connection& server, const QString& name)
{
    return !db::scalar(server, "SELECT 1 FROM pg_database WHERE datname = ?", {name}).isNull();
}

void dropDatabase(db::Connection& server, const QString& name)
{
    db::execute(server, QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(server.dialect().quoteIdentifier(name)));
}

QStringList databasesNamed(db::Connection& server, const QString& prefix)
{
    // Newest first: a database's oid grows with its creation.
    db::Query query(server, "SELECT datname FROM pg_database WHERE datname LIKE ? ORDER BY oid DESC");
    query.exec({QString(prefix).replace("_", "\\_") + "%"});
    QStringList names;
    while (query.next())
        names << query.text("datname");
    return names;
}

void buildPostgresTemplate(db::Connection& server, const QString& key)
{
    const db::Dialect& dialect = server.dialect();
    // Leftovers of builds that died half-way; no build runs beside this one.
    for (const QString& leftover : databasesNamed(server, kPostgresBuildPrefix))
        dropDatabase(server, leftover);
    const QString building = kPostgresBuildPrefix + key;
    db::execute(server, QString("CREATE DATABASE %1").arg(dialect.quoteIdentifier(building)));
    {
        db::Connection connection(serverDatabaseConnectionString(building));
        database::createDatabase(connection, companySchemaScript());
    }
    // Under its final name only when whole.
    db::execute(server, QString("ALTER DATABASE %1 RENAME TO %2")
                            .arg(dialect.quoteIdentifier(building), dialect.quoteIdentifier(kPostgresPrefix + key)));
    const QStringList all = databasesNamed(server, kPostgresPrefix);
    for (qsizetype i = kTemplatesKept; i < all.size(); ++i)
        dropDatabase(server, all[i]);
}

QString postgresTemplate(const QString& key)
{
    const QString name = kPostgresPrefix + key;
    db::Connection server(postgresServer());
    // A session lock, held until this connection closes (or its program dies).
    db::execute(server, "SELECT pg_advisory_lock(?)", {kBuildLock});
    if (!serverHasDatabase(server, name))
        buildPostgresTemplate(server, key);
    return name;
}

}  // namespace

QString companySchemaScript()
{
    return QStringLiteral(KESTRIX_SCHEMA_SCRIPT);
}

QString earlierSchemaScript(const QString& schema, int version)
{
    return QString("%1/%2-%3.sql").arg(QStringLiteral(KESTRIX_EARLIER_SCHEMAS), schema).arg(version);
}

QString companyTemplate(db::Backend backend)
{
    // The SQLite template is looked for at every call: test programs of
    // other checkouts may clear it from the shared temporary folder.
    static const QString sqliteKey = schemaKey(db::Backend::SQLite);
    if (backend == db::Backend::SQLite)
        return sqliteTemplate(sqliteKey);
    static const QString postgres = postgresTemplate(schemaKey(db::Backend::PostgreSQL));
    return postgres;
}

}  // namespace testsupport
