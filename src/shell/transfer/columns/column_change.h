#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace shell::transfer {

// The column utility's work: one column added to, or dropped from, many
// tables, each ALTER TABLE its own statement. The column name must be a
// plain identifier and is quoted; presence is checked by exact name through
// the catalogue.
enum class ColumnChange { Add, Drop };

// "smallint", "int", "datetime", "bit", as the type box lists them.
QStringList columnTypeNames();
// The column type a type name stands for in the data conventions.
QString columnTypeFor(const QString& typeName);

// A letter, then letters, digits and underscores.
bool isPlainColumnName(const QString& name);
inline const QString kColumnNameRefusal =
    QStringLiteral("The field name must begin with a letter and hold only letters, digits and underscores.");

// The user tables that have a column of that name, in name order.
QStringList tablesWithColumn(db::Connection& connection, const QString& column);

// Adds the column to each table that lacks it, or drops it from each that
// has it, in the order given; `done(position)` after each table (1 for the
// first). Throws core::Error kColumnNameRefusal before any statement for a
// name that is not plain, and stops at the first statement the database
// refuses (the earlier ones stay).
void changeColumn(db::Connection& connection, ColumnChange change, const QStringList& tables, const QString& column,
                  const QString& typeName, const std::function<void(int)>& done = {});

}  // namespace shell::transfer
