/*
 * Builds INSERT and UPDATE statements from lists of column and value pairs and runs them through
 * execute(). Names go into the SQL quoted by the connection's dialect, while values travel apart
 * as bound parameters, so both lists must be built in the same order. upsert() is made of the
 * other two: an update first, then an insert when no row matched.
 */
#include "platform/db/row_writer.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <QStringList>

namespace db {

RowWriter::RowWriter(Connection& connection, const QString& table)
    : connection_(connection), table_(connection.dialect().quoteIdentifier(table))
{
}

void RowWriter::insert(const Fields& fields)
{
    // An empty column list is not valid SQL, so a row made of defaults alone needs its own form.
    if (fields.empty()) {
        execute(connection_, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_));
        return;
    }
    const Dialect& dialect = connection_.dialect();
    QStringList columns;
    QStringList placeholders;
    std::vector<Value> values;
    for (const auto& [column, value] : fields) {
        columns << dialect.quoteIdentifier(column);
        placeholders << QStringLiteral("?");
        values.push_back(value);
    }
    execute(connection_,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table_, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
            values);
}

int RowWriter::update(const Fields& fields, const Fields& key)
{
    if (fields.empty() || key.empty())
        throw core::Error(QStringLiteral("An update of %1 needs fields and a key").arg(table_));
    const Dialect& dialect = connection_.dialect();
    QStringList assignments;
    std::vector<Value> values;
    for (const auto& [column, value] : fields) {
        assignments << dialect.quoteIdentifier(column) + QStringLiteral(" = ?");
        values.push_back(value);
    }
    // "= NULL" matches nothing, so a NULL key field is written as IS NULL.
    QStringList conditions;
    // Key values follow the field values, as WHERE follows SET. Fields a=1, b=2 with key c=NULL,
    // d=3 give SET a = ?, b = ? WHERE c IS NULL AND d = ?, bound to 1, 2, 3.
    for (const auto& [column, value] : key) {
        if (value.isNull()) {
            conditions << dialect.quoteIdentifier(column) + QStringLiteral(" IS NULL");
            continue;
        }
        conditions << dialect.quoteIdentifier(column) + QStringLiteral(" = ?");
        values.push_back(value);
    }
    return execute(connection_,
                   QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(table_, assignments.join(QStringLiteral(", ")),
                            conditions.join(QStringLiteral(" AND "))),
                   values);
}

void RowWriter::upsert(const Fields& fields, const Fields& key)
{
    if (update(fields, key) > 0)
        return;
    // A column belongs in the key or in the fields, not in both, or the INSERT would name it
    // twice.
    Fields row = key;
    row.insert(row.end(), fields.begin(), fields.end());
    insert(row);
}

}  // namespace db
