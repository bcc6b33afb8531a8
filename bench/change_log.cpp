// 100,000 rows inserted into a table whose changes the change log records,
// beside the same rows and their log rows written bare, and the same
// inserts into the table without its triggers.
#include "bare_statement.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/change_log.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/session_identity.h"
#include "platform/db/transaction.h"

#include <QDateTime>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kLoggedRows = 100000;

QString itemOf(int row)
{
    return QStringLiteral("ITEM-%1").arg(row % 900);
}

void createRowsTable(db::Connection& connection)
{
    db::execute(connection, "DROP TABLE IF EXISTS LoggedRows");
    db::execute(connection, "CREATE TABLE LoggedRows (LocID INTEGER NOT NULL, DocNo INTEGER NOT NULL,"
                            " ItemID TEXT, Qty NUMERIC(19,4), PRIMARY KEY (LocID, DocNo))");
}

void insertLoggedOrNot(benchmark::State& state, db::Backend backend, bool logged)
{
    bench::BenchDatabase database(backend, QStringLiteral("changelog"));
    db::Connection connection(database.connectionString());
    connection.open();
    database::changelog::createLogTables(connection);
    for (auto _ : state) {
        createRowsTable(connection);
        if (logged)
            database::changelog::createLogTriggers(connection, "LoggedRows", "1");
        const auto start = std::chrono::steady_clock::now();
        db::Transaction transaction(connection);
        db::Query insert(connection, "INSERT INTO LoggedRows (LocID, DocNo, ItemID, Qty) VALUES (?, ?, ?, ?)");
        for (int row = 0; row < kLoggedRows; ++row)
            insert.exec({1 + row % 5, row, itemOf(row), row % 17});
        transaction.commit();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * kLoggedRows);
}

// The same rows and the log rows the insert trigger writes, without
// triggers, on the connection's own handle: on SQLite two inserts a row, on
// PostgreSQL both in one statement (one round trip, as the trigger's). The
// filter is made here, the time once a transaction (as PostgreSQL's
// LOCALTIMESTAMP is), the user and machine bound.
void insertBareLogged(benchmark::State& state, db::Backend backend)
{
    bench::BenchDatabase database(backend, QStringLiteral("changelog"));
    db::Connection connection(database.connectionString());
    connection.open();
    database::changelog::createLogTables(connection);
    const QString row = QStringLiteral("INSERT INTO LoggedRows (LocID, DocNo, ItemID, Qty) VALUES (?, ?, ?, ?)");
    const QString log = QString("INSERT INTO xMasterLog (LocID, LogDate, LogTable, TranType, Filter, UserID, MachineID)"
                                " VALUES (1, ?, 'LoggedRows', %1, ?, ?, ?)")
                            .arg(database::changelog::kInserted);
    const bool together = backend == db::Backend::PostgreSQL;
    const QString user = QString::fromUtf8(qgetenv("USER"));
    const QString machine = db::workstationName();
    for (auto _ : state) {
        createRowsTable(connection);
        const auto start = std::chrono::steady_clock::now();
        {
            bench::BareStatement insert(connection, together ? "WITH logged AS (" + row + ") " + log : row);
            std::unique_ptr<bench::BareStatement> logInsert;
            if (!together)
                logInsert = std::make_unique<bench::BareStatement>(connection, log);
            bench::bareExecute(connection, "BEGIN");
            const QDateTime now = QDateTime::currentDateTime();
            for (int at = 0; at < kLoggedRows; ++at) {
                const int location = 1 + at % 5;
                const QString filter = "LocID=" + QString::number(location) + " and DocNo=" + QString::number(at);
                if (together) {
                    insert.run({location, at, itemOf(at), at % 17, now, filter, user, machine});
                } else {
                    insert.run({location, at, itemOf(at), at % 17});
                    logInsert->run({now, filter, user, machine});
                }
            }
            bench::bareExecute(connection, "COMMIT");
        }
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
        benchmark::RegisterBenchmark(("InsertBareLogged" + at).c_str(), insertBareLogged, backend)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        // Beside the rows alone, what the log costs (no goal: a log row is
        // written for every row).
        benchmark::RegisterBenchmark(("InsertUnlogged" + at).c_str(), insertLoggedOrNot, backend, false)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        bench::addComparison({"inserts with the change log / bare inserts of the rows and their log rows ("
                                  + std::string(bench::backendName(backend)) + ")",
                              "InsertLogged" + at, "InsertBareLogged" + at, 2.0});
    }
    return true;
}();

}  // namespace
