// 100,000 rows inserted into a table whose changes the change log records,
// beside the same inserts into the table without its triggers.
#include "bench_database.h"
#include "comparison.h"

#include "database/change_log.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kLoggedRows = 100000;

void insertLoggedOrNot(benchmark::State& state, db::Backend backend, bool logged)
{
    bench::BenchDatabase database(backend, QStringLiteral("changelog"));
    db::Connection connection(database.connectionString());
    connection.open();
    database::changelog::createLogTables(connection);
    for (auto _ : state) {
        db::execute(connection, "DROP TABLE IF EXISTS LoggedRows");
        db::execute(connection, "CREATE TABLE LoggedRows (LocID INTEGER NOT NULL, DocNo INTEGER NOT NULL,"
                                " ItemID TEXT, Qty NUMERIC(19,4), PRIMARY KEY (LocID, DocNo))");
        if (logged)
            database::changelog::createLogTriggers(connection, "LoggedRows", "1");
        const auto start = std::chrono::steady_clock::now();
        db::Transaction transaction(connection);
        db::Query insert(connection, "INSERT INTO LoggedRows (LocID, DocNo, ItemID, Qty) VALUES (?, ?, ?, ?)");
        for (int row = 0; row < kLoggedRows; ++row)
            insert.exec({1 + row % 5, row, QStringLiteral("ITEM-%1").arg(row % 900), row % 17});
        transaction.commit();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * kLoggedRows);
}

const bool kChangeLogRegistered = [] {
    for (const db::Backend backend : bench::backends()) {
        const std::string at = std::string("/") + bench::backendName(backend);
        benchmark::RegisterBenchmark(("InsertLogged" + at).c_str(), insertLoggedOrNot, backend, true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("InsertUnlogged" + at).c_str(), insertLoggedOrNot, backend, false)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        bench::addComparison({"inserts with the change log / without (" + std::string(bench::backendName(backend)) + ")",
                              "InsertLogged" + at, "InsertUnlogged" + at, 2.0});
    }
    return true;
}();

}  // namespace
