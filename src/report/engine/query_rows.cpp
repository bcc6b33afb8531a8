/*
 * Copies an executed query's column names and remaining rows into a RowSet, turning each cell into
 * a Value. The names are taken before the first next(), so a result without rows still has its
 * columns.
 */
#include "report/engine/query_rows.h"

#include "platform/db/query.h"

namespace report {

RowSet readRows(db::Query& query)
{
    RowSet rows;
    const int columns = query.columnCount();
    for (int i = 0; i < columns; ++i)
        rows.columns << query.columnName(i);
    while (query.next()) {
        Row row;
        row.reserve(std::size_t(columns));
        for (int i = 0; i < columns; ++i)
            row.push_back(Value::fromVariant(query.value(i)));
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace report
