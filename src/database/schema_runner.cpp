/*
 * Runs schema scripts against a database. A script is first read into statements, then the back
 * end is prepared and the statements run in order inside one transaction. Building a new database
 * follows the same path and also records the schema version.
 */
#include "database/schema_runner.h"

#include "core/error.h"
#include "database/schema_script.h"
#include "database/schema_version.h"
#include "database/upgrade_steps.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace database {

namespace {

// Neither opens nor commits a transaction; that is left to the callers, so they can add work of
// their own to it.
void runStatements(db::Connection& connection, const std::vector<SchemaStatement>& statements)
{
    // Has to come first, as a table with citext columns cannot be created before the extension
    // exists.
    prepareSchemaBackend(connection);
    for (const SchemaStatement& statement : statements)
        runSchemaStatement(connection, statement);
}

}  // namespace

void runSchemaScript(db::Connection& connection, const QString& scriptPath)
{
    runSchemaText(connection, readScriptFile(scriptPath), QFileInfo(scriptPath).fileName());
}

void runSchemaText(db::Connection& connection, const QString& text, const QString& scriptName)
{
    // Parsed before the transaction opens, so a malformed script fails without a statement having
    // run.
    const auto statements = readSchemaScript(text, scriptName, connection.dialect());
    db::Transaction transaction(connection);
    runStatements(connection, statements);
    transaction.commit();
}

void prepareSchemaBackend(db::Connection& connection)
{
    if (connection.backend() == db::Backend::PostgreSQL)
        db::execute(connection, "CREATE EXTENSION IF NOT EXISTS citext");
}

void runSchemaStatement(db::Connection& connection, const SchemaStatement& statement)
{
    // Rethrown with the statement's part and line, which the back end's own message cannot know.
    try {
        db::execute(connection, statement.sql);
    } catch (const db::DatabaseError& error) {
        throw core::Error(QString("The schema statement at %1 line %2 failed: %3")
                              .arg(statement.part, QString::number(statement.line), error.description()));
    }
}

QString companySchemaScriptPath()
{
    return QCoreApplication::applicationDirPath() + "/sql_db.sql";
}

void createDatabase(db::Connection& connection, const QString& schemaPath)
{
    const auto steps = readUpgradeStepsBeside(schemaPath, connection.dialect());
    const auto statements = readSchemaFile(schemaPath, connection.dialect());
    db::Transaction transaction(connection);
    runStatements(connection, statements);
    // Written in the same transaction as the tables, so the schema is not committed without its
    // version.
    writeSchemaVersion(connection, steps.back().version);
    transaction.commit();
}

void createCompanyDatabase(db::Connection& connection)
{
    createDatabase(connection, companySchemaScriptPath());
}

}  // namespace database
