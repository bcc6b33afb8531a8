/*
 * Creates a company database and builds its schema from a script, asking the user what to do when
 * a step fails. run goes from the existence check through create and the script check to
 * buildSchema, and each stage that ends early returns its own outcome. A server database is looked
 * up and created through a second connection to the postgres database, since the new one cannot be
 * connected to before it exists. The profile is held by reference, so it must outlive the object.
 */
#include "tools/foundry/database_creation.h"

#include "core/error.h"
#include "database/schema_runner.h"
#include "database/schema_script.h"
#include "database/schema_version.h"
#include "database/upgrade_steps.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"
#include "security/profile_connection.h"
#include "security/store_profile.h"
#include "tools/foundry/company_fields.h"

#include <QFileInfo>

#include <exception>

namespace foundry {

namespace {

bool isServer(const CompanyProfileFields& profile)
{
    return security::DatabaseType(profile.connection.databaseType) == security::DatabaseType::Server;
}

// The server's maintenance database, with the login of page 1.
QString maintenanceConnectionString(const CompanyProfileFields& profile)
{
    // Works on a copy, so the profile keeps the name of the company database while this connection
    // goes elsewhere.
    security::ProfileConnectionFields fields = profile.connection;
    fields.database = QStringLiteral("postgres");
    return security::profileConnectionString(fields);
}

}  // namespace

DatabaseCreation::DatabaseCreation(const CompanyProfileFields& profile, QString scriptPath, Progress progress)
    : profile_(profile), scriptPath_(std::move(scriptPath)), progress_(std::move(progress))
{
}

// Quotes inside the name are doubled before the outer pair is added, so a"b becomes "a""b". An
// identifier cannot be a bound parameter, which is why create joins the name into the statement
// while exists binds it as a value.
QString DatabaseCreation::delimitedName(const QString& name)
{
    QString doubled = name;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

// For a file database the path is looked up on disk; for a server the name must match datname
// exactly, capitals included, as the quoted name in create keeps them too.
bool DatabaseCreation::exists()
{
    if (!isServer(profile_))
        return QFileInfo::exists(profile_.connection.database);
    db::Connection server(maintenanceConnectionString(profile_));
    server.open();
    return db::scalar(server, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"),
                      {profile_.connection.database})
               .toInt()
           > 0;
}

void DatabaseCreation::create()
{
    if (!isServer(profile_)) {
        db::Connection file(security::profileConnectionString(profile_.connection));
        // For a file database, opening the connection is all the creation there is; it closes
        // again on return and buildSchema opens its own.
        file.open();
        return;
    }
    db::Connection server(maintenanceConnectionString(profile_));
    server.open();
    db::execute(server, QStringLiteral("CREATE DATABASE ") + delimitedName(profile_.connection.database));
}

bool DatabaseCreation::cancelAfter(int number, const QString& description, const QString& statement, int line)
{
    const QString text = QString::number(number) + QStringLiteral(" - ") + description + u'\r' + statement
                         + QStringLiteral("\r\rLine No. ") + QString::number(line)
                         + QStringLiteral(" Do you want to cancel this operation?");
    return platform::Prompts::message(text, {}, platform::MessageIcon::Critical, platform::MessageButtons::YesNo)
           == platform::MessageAnswer::Yes;
}

DatabaseCreation::Outcome DatabaseCreation::run()
{
    try {
        if (exists()) {
            platform::Prompts::message(QStringLiteral("Database already exist."), QStringLiteral("Error"),
                                       platform::MessageIcon::Critical);
            return Outcome::AlreadyExists;
        }
        create();
    } catch (const core::Error& error) {
        // Nothing can be built without the database.
        cancelAfter(error.number(), error.description(), {}, 0);
        return Outcome::Cancelled;
    }
    if (!QFileInfo::exists(scriptPath_)) {
        platform::Prompts::message(QStringLiteral("Database script does not exist.\r\n\r\n") + scriptPath_,
                                   QStringLiteral("Script File"), platform::MessageIcon::Exclamation);
        return Outcome::NoScript;
    }
    return buildSchema();
}

DatabaseCreation::Outcome DatabaseCreation::buildSchema()
{
    std::vector<database::SchemaStatement> statements;
    int version = 0;
    db::Connection company(security::profileConnectionString(profile_.connection));
    try {
        company.open();
        // The version is that of the last upgrade step beside the script. It is read before any
        // statement runs, so steps that cannot be read stop the build while the database is still
        // empty.
        version = database::readUpgradeStepsBeside(scriptPath_, company.dialect()).back().version;
        statements = database::readSchemaFile(scriptPath_, company.dialect());
        database::prepareSchemaBackend(company);
    } catch (const core::Error& error) {
        cancelAfter(error.number(), error.description(), {}, 0);
        return Outcome::Cancelled;
    }
    bool failed = false;
    const int count = int(statements.size());
    for (int done = 0; done < count; ++done) {
        const auto& statement = statements[std::size_t(done)];
        try {
            database::runSchemaStatement(company, statement);
        } catch (const core::Error& error) {
            // The flag outlives the loop: one failed statement makes the outcome BuiltWithFailures
            // even if all later ones succeed, and the schema version is then not written.
            failed = true;
            if (cancelAfter(error.number(), error.description(), statement.sql, statement.line))
                return Outcome::Cancelled;
        }
        // A failed statement the user passes over counts as done as well, so the progress still
        // reaches count; a cancel leaves before this call.
        if (progress_)
            progress_(done + 1, count);
    }
    if (failed)
        return Outcome::BuiltWithFailures;
    // A database built whole opens in the main program without an upgrade.
    database::writeSchemaVersion(company, version);
    return Outcome::Built;
}

}  // namespace foundry
