/*
 * Adds one column to, or drops it from, a list of tables, and finds the tables that already have
 * it. changeColumn checks the name once, then asks the catalogue about each table just before
 * altering it. Tables already in the wanted state are passed over, so a run that stopped at an
 * error can be repeated with the same list.
 */
#include "shell/transfer/columns/column_change.h"

#include "core/error.h"
#include "database/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <QRegularExpression>

namespace shell::transfer {

QStringList columnTypeNames()
{
    return {QStringLiteral("smallint"), QStringLiteral("int"), QStringLiteral("datetime"), QStringLiteral("bit")};
}

QString columnTypeFor(const QString& typeName)
{
    if (typeName == u"int")
        return QStringLiteral("INTEGER");
    // The match is case-sensitive, and a name not matched above falls through to SMALLINT.
    if (typeName == u"datetime")
        return QStringLiteral("TIMESTAMP");
    // smallint, and bit as a 0/1 flag
    return QStringLiteral("SMALLINT");
}

bool isPlainColumnName(const QString& name)
{
    // Letters here are ASCII only: "Qty_1" passes, while "1Qty", "Unit Price" and an empty name do
    // not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

QStringList tablesWithColumn(db::Connection& connection, const QString& column)
{
    QStringList tables;
    for (const QString& table : database::catalogue::userTables(connection)) {
        if (database::catalogue::hasColumn(connection, table, column))
            tables << table;
    }
    return tables;
}

void changeColumn(db::Connection& connection, ColumnChange change, const QStringList& tables, const QString& column,
                  const QString& typeName, const std::function<void(int)>& done)
{
    if (!isPlainColumnName(column))
        throw core::Error(kColumnNameRefusal);
    const db::Dialect& dialect = connection.dialect();
    int position = 0;
    for (const QString& table : tables) {
        const bool present = database::catalogue::hasColumn(connection, table, column);
        const QString target = dialect.quoteIdentifier(table);
        // The new column allows NULL because the rows already in the table have no value for it.
        // The three texts go in through one arg() call, so a "%1" inside a name is not replaced in
        // turn.
        if (change == ColumnChange::Add && !present)
            db::execute(connection, QStringLiteral("ALTER TABLE %1 ADD %2 %3 NULL")
                                        .arg(target, dialect.quoteIdentifier(column), columnTypeFor(typeName)));
        if (change == ColumnChange::Drop && present)
            db::execute(connection, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                                        .arg(target, dialect.quoteIdentifier(column)));
        // Reported for skipped tables as well, so the position ends at the number of tables given.
        if (done)
            done(++position);
    }
}

}  // namespace shell::transfer
