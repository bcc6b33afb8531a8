#pragma once

#include "platform/db/query.h"
#include "report/engine/sql_row_source.h"

#include <cstdint>
#include <vector>

namespace bench {

// The columns of a statement's result, read once before the timed runs.
inline int resultColumns(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values)
{
    db::Query query(connection, sql);
    return query.exec(values).columnCount();
}

// Runs a report's statement through the report's own row source: a new
// statement, streamed in a read-only transaction, each row's cells made the
// report's values (numbers and dates decoded, recurring texts shared). The
// count of cells that are not null.
inline std::int64_t readAsTheRowSourceReads(db::Connection& connection, const QString& sql,
                                            const std::vector<db::Value>& values, int columns)
{
    report::SqlRowSource source(connection, sql, values, columns);
    report::Row row;
    std::int64_t cells = 0;
    while (source.next(row)) {
        for (const report::Value& cell : row)
            cells += cell.isNull() ? 0 : 1;
    }
    return cells;
}

}  // namespace bench
