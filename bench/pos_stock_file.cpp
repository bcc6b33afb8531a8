// The branch stock file tbICILOC.txt over a ledger of
// KESTRIX_BENCH_POS_STOCK_LINES receipt lines (default 1000000) of 2,000
// items at four locations, written by the branch file set, beside the bare
// grouped stock query it rests on, read to its end by the raw read
// (sqlite3_step). SQLite only.
#include "bare_read.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shell/transfer/posexport/pos_export_set.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kPosStockItems = 2000;
constexpr int kPosStockLocations = 4;
constexpr int kStockLinesPerReceipt = 10;

// Item 7 is "I00007". The padding makes the order of the text that of the numbers, so a range from
// the first to the last item covers them all.
QString posStockItem(int i) { return QStringLiteral("I%1").arg(i, 5, 10, QLatin1Char('0')); }

// A SQLite company filled with posted receipts. The connection is declared after the database it
// opens, so it is also destroyed before it.
struct PosStockLedger {
    explicit PosStockLedger(int lines) : database(db::Backend::SQLite, QStringLiteral("posstock%1").arg(lines)),
                                      connection(database.connectionString())
    {
        connection.open();
        database::createCompanyDatabase(connection);
        db::Transaction transaction(connection);
        db::execute(connection, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('C01', 1)");
        for (int loc = 1; loc <= kPosStockLocations; ++loc)
            db::execute(connection, "INSERT INTO ICLOC (LocID, LocName) VALUES (?, ?)", {loc, QString("Location %1").arg(loc)});
        bench::BatchInsert items(connection, "ICITEM", {"ItemID", "Descp", "StockUnit"});
        for (int i = 0; i < kPosStockItems; ++i)
            items.add({posStockItem(i), QString("Item %1").arg(i), "Pcs"});
        items.flush();
        bench::BatchInsert headers(connection, "ICRECH", {"LocID", "DocNo", "DocDate", "AccountID", "Posted"});
        bench::BatchInsert rows(connection, "ICRECD", {"LocID", "DocNo", "DocDate", "ItemID", "Unit", "Conver", "Qty", "Rate", "Amount"});
        const QDate first(2026, 1, 1);
        // The default of 1,000,000 lines makes 100,000 receipts. A remainder is dropped: 1,005
        // lines give 100 receipts of ten lines.
        for (int doc = 1; doc <= lines / kStockLinesPerReceipt; ++doc) {
            // Receipts go round the locations: receipt 1 to location 2, receipt 3 to location 4,
            // receipt 4 to location 1.
            const int loc = 1 + doc % kPosStockLocations;
            const QDate day = first.addDays(doc % 360);
            headers.add({loc, doc, day, "", 1});
            for (int l = 0; l < kStockLinesPerReceipt; ++l) {
                const int qty = 1 + (doc + l) % 20;
                // A receipt holds ten successive items, wrapping after the last: receipt 1 has
                // items 31 to 40, receipt 65 starts at 2015 % 2000 = 15. The amount is the
                // quantity at a rate of 10.
                rows.add({loc, doc, day, posStockItem((doc * 31 + l) % kPosStockItems), "Pcs", 1, qty, 10, qty * 10});
            }
        }
        // Both batches are still alive at the commit, so what they hold is written out before it.
        headers.flush();
        rows.flush();
        transaction.commit();
    }

    bench::BenchDatabase database;
    db::Connection connection;
};

// The first call builds the ledger and both benchmarks then share it, which keeps the filling out
// of their timed loops. Later calls return the same ledger whatever number they pass.
PosStockLedger& posStockLedger(int lines)
{
    static std::unique_ptr<PosStockLedger> made;
    if (!made) {
        made = std::make_unique<PosStockLedger>(lines);
        bench::atEnd([] { made.reset(); });
    }
    return *made;
}

// Only the first size is used, as there is a single ledger.
int posStockLines() { return bench::sizesFromEnvironment("KESTRIX_BENCH_POS_STOCK_LINES", {1000000}).front(); }

void posStockFile(benchmark::State& state)
{
    PosStockLedger& ledger = posStockLedger(posStockLines());
    // Removed with the files in it when the function returns.
    QTemporaryDir folder;
    shell::transfer::PosExportOptions options;
    options.folder = folder.path();
    options.priceList = QStringLiteral("none");  // no items: the stock file is the work
    options.locationStocks = true;
    options.fromLocation = 1;
    options.toLocation = kPosStockLocations;
    options.fromItem = posStockItem(0);
    options.toItem = posStockItem(kPosStockItems - 1);
    for (auto _ : state)
        shell::transfer::writePosExportSet(ledger.connection, options);
}

// Takes the same ledger, locations and items as posStockFile, so that the ratio compares work on
// the same stock.
void bareGroupedStock(benchmark::State& state)
{
    PosStockLedger& ledger = posStockLedger(posStockLines());
    const QString sql = "SELECT l.LocID, l.ItemID, c.LocName, i.pickingseq, c.LocShort, i.Descp, i.stockunit,"
                        " ROUND(SUM(l.Qty * l.Conver), 4), ROUND(SUM(l.Amount), 4)"
                        " FROM ICLEDG l JOIN ICLOC c ON c.LocID = l.LocID JOIN ICITEM i ON i.ItemID = l.ItemID"
                        " WHERE l.LocID BETWEEN ? AND ? AND l.ItemID BETWEEN ? AND ?"
                        " GROUP BY l.LocID, l.ItemID, c.LocName, i.pickingseq, c.LocShort, i.Descp, i.stockunit";
    // The result of the read is handed to DoNotOptimize so that the compiler can't drop it as
    // unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::bareRead(
            ledger.connection, sql, {1, kPosStockLocations, posStockItem(0), posStockItem(kPosStockItems - 1)}));
}

// Initialising this constant registers the benchmarks before main runs; its value carries nothing.
const bool kPosStockRegistered = [] {
    // One iteration makes each run a single export. The library then lists the name with
    // "/iterations:1" at its end, while the comparison below gives it without.
    benchmark::RegisterBenchmark("PosStockFile/SQLite", posStockFile)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("PosBareGroupedStock/SQLite", bareGroupedStock)->Unit(benchmark::kMillisecond)->Iterations(1);
    bench::addComparison({"tbICILOC.txt / bare grouped stock (SQLite)", "PosStockFile/SQLite", "PosBareGroupedStock/SQLite", 1.3});
    return true;
}();

}  // namespace
