#pragma once

#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace bench {

// Reads every cell of every row of an executed query, as a report reads
// them; the count of cells that are not null.
inline std::int64_t readEveryCell(db::Query& query)
{
    const int columns = query.columnCount();
    std::int64_t cells = 0;
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            cells += query.value(i).isNull() ? 0 : 1;
    }
    return cells;
}

// Runs the statement on every iteration and reads every cell of its rows;
// the cells read become the counter "cells".
inline void runStatement(benchmark::State& state, db::Connection& connection, const QString& sql,
                         const std::vector<db::Value>& values)
{
    db::Query query(connection, sql);
    std::int64_t cells = 0;
    for (auto _ : state) {
        query.exec(values);
        cells = readEveryCell(query);
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = double(cells);
}

// Runs a report's statement as its row source does, every cell read: a new
// statement, so planned with its values, streamed in a read-only
// transaction.
inline std::int64_t readAsTheReportReads(db::Connection& connection, const QString& sql,
                                         const std::vector<db::Value>& values)
{
    db::Transaction transaction(connection, db::Transaction::Access::ReadOnly);
    db::Query query(connection, sql);
    query.streamRows();
    query.exec(values);
    const std::int64_t cells = readEveryCell(query);
    transaction.commit();
    return cells;
}

}  // namespace bench
