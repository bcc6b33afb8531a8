#pragma once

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

// sql_db.sql beside the running program.
QString companySchemaScriptPath();

// Builds the company tables in an empty database from the script beside
// the program.
void createCompanyDatabase(db::Connection& connection);

}  // namespace database
