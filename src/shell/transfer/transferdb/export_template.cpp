/*
 * Makes an empty SQLite file whose tables mirror those of a company database. The schema script is
 * used twice: its text gives the declared text widths, and running it builds a scratch company
 * database whose columns are then read back. Each transfer table is created from these two
 * sources, all in one transaction.
 */
#include "shell/transfer/transferdb/export_template.h"

#include "core/error.h"
#include "database/schema_runner.h"
#include "database/schema_widths.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shell/transfer/transferdb/transfer_tables.h"

#include <QFile>
#include <QTemporaryDir>

namespace shell::transfer {

namespace {

// A width of 50 gives "TEXT(50)". Without one, only the first word of the declared type is kept,
// so "TEXT COLLATE NOCASE" becomes "TEXT".
QString columnType(const QString& declared, int width)
{
    if (width > 0)
        return QStringLiteral("TEXT(%1)").arg(width);
    // The company's caseless text needs no collation in a file that is only carried.
    return declared.section(u' ', 0, 0);
}

QString createStatement(db::Connection& company, const QString& table, const QHash<QString, int>& widths)
{
    db::Query columns(company, QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
    // An unknown table gives no rows here rather than an error, hence the check for empty
    // definitions below.
    columns.exec({table});
    QStringList definitions;
    while (columns.next()) {
        const QString name = columns.text("name");
        definitions << QStringLiteral("\"%1\" %2").arg(name, columnType(columns.text("type"), widths.value(name.toLower())));
    }
    if (definitions.isEmpty())
        throw core::Error(QStringLiteral("The company schema has no table %1.").arg(table));
    return QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, definitions.join(QStringLiteral(", ")));
}

}  // namespace

void makeExportTemplate(const QString& schemaScriptPath, const QString& templatePath)
{
    QFile script(schemaScriptPath);
    if (!script.open(QIODevice::ReadOnly))
        throw core::Error(QStringLiteral("The schema script %1 cannot be read.").arg(schemaScriptPath));
    const database::TextWidths widths = database::declaredTextWidths(QString::fromUtf8(script.readAll()));

    QTemporaryDir folder;
    // Declared after the folder, so the connection closes before the folder is deleted.
    db::Connection company(db::ConnectionString::sqlite(folder.filePath(QStringLiteral("company.db"))));
    database::createDatabase(company, schemaScriptPath);

    // An old template has to go first, since its tables would make the CREATE TABLE statements
    // fail.
    QFile::remove(templatePath);
    db::Connection transfer(db::ConnectionString::sqlite(templatePath));
    db::Transaction transaction(transfer);
    for (const TransferTable& table : transferTables())
        db::execute(transfer, createStatement(company, table.name, widths.value(table.name.toLower())));
    transaction.commit();
}

}  // namespace shell::transfer
