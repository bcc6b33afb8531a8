#include "database/schema_runner.h"

#include "core/error.h"
#include "database/schema_script.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace database {

void runSchemaScript(db::Connection& connection, const QString& scriptPath)
{
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw core::Error(QString("The schema script %1 cannot be read: %2.")
                              .arg(QDir::toNativeSeparators(scriptPath), file.errorString()));
    runSchemaText(connection, QString::fromUtf8(file.readAll()), QFileInfo(scriptPath).fileName());
}

void runSchemaText(db::Connection& connection, const QString& text, const QString& scriptName)
{
    const auto statements = readSchemaScript(text, scriptName, connection.dialect());
    db::Transaction transaction(connection);
    // The case-insensitive text type of PostgreSQL is an extension.
    if (connection.backend() == db::Backend::PostgreSQL)
        db::execute(connection, "CREATE EXTENSION IF NOT EXISTS citext");
    for (const SchemaStatement& statement : statements) {
        try {
            db::execute(connection, statement.sql);
        } catch (const db::DatabaseError& error) {
            throw core::Error(QString("The schema statement at %1 line %2 failed: %3")
                                  .arg(statement.part, QString::number(statement.line), error.description()));
        }
    }
    transaction.commit();
}

QString companySchemaScriptPath()
{
    return QCoreApplication::applicationDirPath() + "/sql_db.sql";
}

void createCompanyDatabase(db::Connection& connection)
{
    runSchemaScript(connection, companySchemaScriptPath());
}

}  // namespace database
