/*
 * Holds a table name with its column values and passes them to a RowWriter on insert().
 */
#include "support/builders/table_row.h"

#include <algorithm>
#include <utility>

namespace testsupport {

TableRow::TableRow(QString table, db::Fields fields) : table_(std::move(table)), fields_(std::move(fields)) {}

void TableRow::set(const QString& column, db::Value value)
{
    // Names match whatever their case: setting "descp" after "Descp" replaces the value but keeps
    // the first spelling and place, so set() lists no column twice.
    const auto named = std::find_if(fields_.begin(), fields_.end(),
                                    [&](const auto& field) { return field.first.compare(column, Qt::CaseInsensitive) == 0; });
    if (named == fields_.end())
        fields_.emplace_back(column, std::move(value));
    else
        named->second = std::move(value);
}

void TableRow::insert(db::Connection& connection) const
{
    db::RowWriter(connection, table_).insert(fields_);
}

}  // namespace testsupport
