#include "platform/db/statement.h"

#include "platform/db/connection.h"
#include "platform/db/pg_statement.h"
#include "platform/db/sqlite_statement.h"

#include <algorithm>

namespace db {

std::unique_ptr<Statement> Statement::create(Connection& connection, const QString& sql)
{
    // Statements run on each back end's C API under Qt's connection: Qt's
    // binding and its QVariant of every cell cost more than the statement.
    if (connection.backend() == Backend::SQLite)
        return std::make_unique<SqliteStatement>(connection, sql);
    return std::make_unique<PgStatement>(connection, sql);
}

Statement::Statement(Connection& connection) : connection_(connection)
{
    connection.statements_.push_back(this);
}

Statement::~Statement()
{
    auto& statements = connection_.statements_;
    statements.erase(std::find(statements.begin(), statements.end(), this));
}

}  // namespace db
