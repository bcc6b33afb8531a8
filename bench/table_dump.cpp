// A table of 1,000,000 rows dumped to its text file, beside a bare read of
// every value of it.
#include "bare_read.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shell/transfer/dump/table_dump.h"

#include <QDate>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kDumpedRows = 1000000;

// One database per back end, filled once for the run.
db::Connection& dumpedTable(db::Backend backend)
{
    static std::map<db::Backend, std::unique_ptr<bench::BenchDatabase>> databases;
    static std::map<db::Backend, std::unique_ptr<db::Connection>> connections;
    auto& connection = connections[backend];
    if (connection)
        return *connection;
    databases[backend] = std::make_unique<bench::BenchDatabase>(backend, QStringLiteral("dump"));
    connection = std::make_unique<db::Connection>(databases[backend]->connectionString());
    connection->open();
    db::execute(*connection, "CREATE TABLE DumpRows (RowID INTEGER PRIMARY KEY, Code TEXT, Qty NUMERIC(19,4),"
                             " DocDate DATE, Remarks TEXT)");
    {
        db::Transaction transaction(*connection);
        bench::BatchInsert rows(*connection, "DumpRows", {"RowID", "Code", "Qty", "DocDate", "Remarks"});
        const QDate start(2026, 1, 1);
        for (int row = 0; row < kDumpedRows; ++row)
            rows.add({row + 1, QStringLiteral("ITM-%1").arg(row % 5000), row % 997, start.addDays(row % 365),
                      QStringLiteral("Row %1, of the dump").arg(row)});
        rows.flush();
        transaction.commit();
    }
    bench::atEnd([] {
        connections.clear();
        databases.clear();
    });
    return *connection;
}

void dumpTable(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = dumpedTable(backend);
    QTemporaryDir folder;
    for (auto _ : state)
        shell::transfer::table_dump::writeTable(connection, "DumpRows", folder.filePath("DumpRows.txt"));
    state.SetItemsProcessed(state.iterations() * kDumpedRows);
}

// The fastest bare read of every cell (bench::bareRead).
void readTable(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = dumpedTable(backend);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::bareRead(connection, "SELECT * FROM DumpRows", {}));
    state.SetItemsProcessed(state.iterations() * kDumpedRows);
}

const bool kTableDumpRegistered = [] {
    for (const db::Backend backend : bench::backends()) {
        const std::string at = std::string("/") + bench::backendName(backend);
        benchmark::RegisterBenchmark(("DumpTable" + at).c_str(), dumpTable, backend)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ReadDumpedTable" + at).c_str(), readTable, backend)
            ->Unit(benchmark::kMillisecond);
        bench::addComparison({"table dump / a bare read (" + std::string(bench::backendName(backend)) + ")",
                              "DumpTable" + at, "ReadDumpedTable" + at, 1.5});
    }
    return true;
}();

}  // namespace
