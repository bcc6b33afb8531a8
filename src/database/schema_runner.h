#pragma once

#include "database/schema_statement.h"

#include <QString>

namespace db {
class Connection;
}

namespace database {

// Runs a schema script (database/schema, joined into sql_db.sql) statement
// by statement in one transaction: a statement that fails rolls back all
// the others and throws core::Error naming its schema file, its line and
// the back end's message.
void runSchemaScript(db::Connection& connection, const QString& scriptPath);
void runSchemaText(db::Connection& connection, const QString& text, const QString& scriptName);

// What the schema statements need of the back end, inside the caller's
// transaction: the case-insensitive text type on PostgreSQL is an extension.
void prepareSchemaBackend(db::Connection& connection);
// One statement; a failure throws core::Error "The schema statement at
// <file> line <n> failed: <message>".
void runSchemaStatement(db::Connection& connection, const SchemaStatement& statement);

// sql_db.sql beside the running program.
QString companySchemaScriptPath();

// Builds the latest schema in an empty database from a schema script and
// records the version of the last step of the upgrade script beside it
// (upgradeScriptPath()), in one transaction.
void createDatabase(db::Connection& connection, const QString& schemaPath);

// createDatabase() with the company schema beside the program.
void createCompanyDatabase(db::Connection& connection);

}  // namespace database
