// Transfers over a ledger of KESTRIX_BENCH_TRANSFER_LINES receipt lines
// (default 1000000) of 2,000 items at four locations: the row check's stock
// question against the bare stock sum, a 100-line transfer saved by the
// store against its bare inserts with the lines' stock and cost read raw,
// and one location's CurrentStock against the bare grouped stock query; on
// SQLite and, with the test server configured, on PostgreSQL.
#include "bare_issue_figures.h"
#include "bare_statement.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "common/inventory.h"
#include "core/decimal.h"
#include "costing/document_costing.h"
#include "database/schema_runner.h"
#include "inventory/movements/transfers/transfer_line_check.h"
#include "inventory/movements/transfers/transfer_store.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDate>

#include <map>
#include <memory>

namespace {

using core::Decimal;
using inventory::transfers::TransferDocument;

// Three pairs of benchmarks run on a TransferLedger, a generated company database for one back end
// and line count, together with the costing engine and transfer store that work on its connection.
// Each benchmark fetches its ledger before its loop, so the first to ask builds it outside the
// clock and the others reuse it. The saving pair writes to this shared ledger and takes its rows
// away after each iteration, to leave the stock as it was. The bare stock sum and the bare save
// also check their figures against the engine's, so that a fast but different answer does not
// count.
constexpr int kItems = 2000;
constexpr int kLocations = 4;
constexpr int kLedgerReceiptLines = 50;
constexpr int kTransferLines = 100;
const QDate kFirstDay(2026, 1, 1);
// Later than every receipt: the last receipt day is 359 days after 1 January, 26 December, so the
// whole ledger counts as stock on this day.
const QDate kTransferDay(2026, 12, 31);

// Gives each index below 2,000 its own code: 7 becomes 01-01-10-1007 and 1999 becomes
// 01-01-11-1999.
QString ledgerItem(int i) { return QString("01-01-%1-%2").arg(i / 1000 + 10).arg(i % 1000 + 1000); }

// A company database with `lines` receipt lines spread over the locations,
// built at its first use.
class TransferLedger {
public:
    // The map is empty only before its first entry, so the cleanup is registered once. If a build
    // throws, a null entry stays behind and the next call tries again.
    static TransferLedger& of(db::Backend backend, int lines)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<TransferLedger>> ledgers;
        if (ledgers.empty())
            bench::atEnd([] { ledgers.clear(); });
        auto& ledger = ledgers[{backend, lines}];
        if (!ledger)
            ledger.reset(new TransferLedger(backend, lines));
        return *ledger;
    }
    db::Connection& connection() { return connection_; }
    costing::ItemCost& engine() { return costing_.engine(); }
    inventory::transfers::TransferStore& store() { return *store_; }

private:
    // The rows are committed first; then the inventory gets its connection and options, the engine
    // takes its costing method from the inventory, and the store is made last from all of them.
    // Keep that order when adding a part.
    TransferLedger(db::Backend backend, int lines)
        : database_(backend, QStringLiteral("transfers%1").arg(lines)), connection_(database_.connectionString())
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        {
            db::Transaction transaction(connection_);
            db::execute(connection_, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('C01', 1)");
            // CostingMethod is 0 here while transferBareSave reads its costs as Fifo. The two must
            // be changed together, because those figures are checked against the engine's.
            db::execute(connection_, "INSERT INTO ICSETUP (CompanyID, Segment1, Segment2, Segment3, opt4, opt5,"
                                     " CostingMethod, AccLinkOn, PrBookID, RtBookID, CnsBookID, TrBookID, SlBookID,"
                                     " PrdBookID, PyRecBookID, AdjBookID, AsmBookID, CurrentLocID, AllowLocID, CDateOnly,"
                                     " AllowNegative, ErrSrNo, NoPost, SalesLinkOn, WhTaxPer) VALUES ('C01', 'G', 'F',"
                                     " 'K', 'C', 'S', 0, 1, 'PR', 'RT', 'CN', 'TR', 'SL', 'PD', 'PY', 'AD', 'AS', 1, 1,"
                                     " 0, 0, 0, 0, 1, 0)");
            for (int loc = 1; loc <= kLocations; ++loc)
                db::execute(connection_, "INSERT INTO ICLOC (LocID, LocName) VALUES (?, ?)",
                            {loc, QString("Location %1").arg(loc)});
            bench::BatchInsert items(connection_, "ICITEM", {"ItemID", "Descp", "StockUnit"});
            for (int i = 0; i < kItems; ++i)
                items.add({ledgerItem(i), QString("Item %1").arg(i), "Pcs"});
            items.flush();
            bench::BatchInsert headers(connection_, "ICRECH", {"LocID", "DocNo", "DocDate", "AccountID", "Posted"});
            bench::BatchInsert rows(connection_, "ICRECD",
                                    {"LocID", "DocNo", "DocDate", "ItemID", "Unit", "Conver", "Qty", "Rate", "Amount"});
            // Whole receipts only: 1,000,000 lines make 20,000 receipts, while 120 lines make 2
            // receipts and drop the last 20.
            const int receipts = lines / kLedgerReceiptLines;
            for (int doc = 1; doc <= receipts; ++doc) {
                // Receipts go round the locations: receipt 1 to location 2, receipt 3 to location
                // 4, receipt 4 to location 1.
                const int loc = 1 + doc % kLocations;
                const QDate day = kFirstDay.addDays(doc % 360);
                headers.add({loc, doc, day, "", 1});
                for (int l = 0; l < kLedgerReceiptLines; ++l) {
                    const int qty = 1 + (doc + l) % 20;
                    // Each receipt takes 50 consecutive items, starting 31 further on than the one
                    // before and wrapping at 2,000. Receipt 4 holds items 124 to 173. At the
                    // default size an item averages 125 lines at each location, so the transfer's
                    // items have stock at location 1.
                    rows.add({loc, doc, day, ledgerItem((doc * 31 + l) % kItems), "Pcs", 1, qty, 10, qty * 10});
                }
            }
            // Both batches outlive the commit below, so rows still waiting in them must be sent
            // now to be part of the transaction.
            headers.flush();
            rows.flush();
            transaction.commit();
        }
        // Gives PostgreSQL's planner statistics on the freshly loaded tables; without them it
        // would plan from guesses.
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
        inventory_.setConnection(&connection_);
        inventory_.storeOptions();
        costing_.engine().setConnection(connection_);
        costing_.engine().setCostingMethod(inventory_.costingMethod());
        store_ = std::make_unique<inventory::transfers::TransferStore>(connection_, inventory_, costing_);
    }

    // Declaration order matters: the connection takes its string from the database, and
    // destruction runs backwards, so the store goes first and the database last.
    bench::BenchDatabase database_;
    db::Connection connection_;
    common::Inventory inventory_;
    costing::EngineCosting costing_{inventory::transfers::kTransferOut};
    std::unique_ptr<inventory::transfers::TransferStore> store_;
};

// A transfer of one piece each of 100 different items, numbers 0, 7, 14 up to 693, from location 1
// to location 2. Item 7, which the stock benchmarks ask for, is among them, so a transfer left
// behind would change their answer.
TransferDocument benchTransfer()
{
    TransferDocument document;
    document.header.fromLocId = 1;
    document.header.toLocId = 2;
    document.header.docDate = kTransferDay;
    for (int l = 0; l < kTransferLines; ++l) {
        auto& line = document.lines.emplace_back();
        line.itemId = ledgerItem(l * 7);
        line.unit = "Pcs";
        line.conversion = 1;
        line.qty = 1;
    }
    return document;
}

void transferRowCheckStock(benchmark::State& state, db::Backend backend, int lines)
{
    TransferLedger& ledger = TransferLedger::of(backend, lines);
    // Formatted before the loop, so the clock covers only the stock question.
    const QString day = kTransferDay.toString("dd/MM/yyyy");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ledger.engine().ItemStock(ledgerItem(7), 1, day, 5, int(inventory::transfers::kEveryTransferCounts)));
}

// The same item's stock by the bare indexed sums of its lines, kept on the
// connection's own handle.
void transferBareStockSum(benchmark::State& state, db::Backend backend, int lines)
{
    TransferLedger& ledger = TransferLedger::of(backend, lines);
    bench::BareStatement sum(ledger.connection(), bench::bareItemStockSql(backend));
    const std::vector<db::Value> values = bench::bareItemStockValues(ledgerItem(7), 1, kTransferDay);
    QString stock;
    // An untimed first run that fetches the figure for the check; the timed runs below pass no
    // callback.
    sum.run(values, [&](const bench::BareRow& row) { stock = row.text(0); });
    const QString day = kTransferDay.toString("dd/MM/yyyy");
    // Compared as decimals, so a different number of trailing zeros in the database's text is no
    // difference. After SkipWithError the timed loop does not run.
    if (Decimal::parse(stock) != ledger.engine().ItemStock(ledgerItem(7), 1, day, 5,
                                                           int(inventory::transfers::kEveryTransferCounts)))
        state.SkipWithError("the bare stock sum differs from the row check's");
    for (auto _ : state)
        sum.run(values);
}

// A save's transfer taken away again, outside the clock: quick saves would
// otherwise empty the stock of the bench's items, and each later save would
// read the earlier ones' lines. Both sides take theirs away.
class SavedTransfers {
public:
    explicit SavedTransfers(db::Connection& connection)
        : connection_(connection),
          lines_(connection, "DELETE FROM ICTRAND WHERE FromLocID = 1 AND DocNo = ?"),
          header_(connection, "DELETE FROM ICTRANH WHERE FromLocID = 1 AND DocNo = ?")
    {
    }

    // Call it after the save has committed: PostgreSQL refuses VACUUM inside a transaction block.
    // The deleted rows would otherwise stay in the tables as dead versions for later iterations to
    // read past. Both deletes are fixed to location 1, the one benchTransfer sends from.
    void forget(benchmark::State& state, std::int64_t number)
    {
        state.PauseTiming();
        lines_.run({number});
        header_.run({number});
        if (connection_.backend() == db::Backend::PostgreSQL)
            bench::bareExecute(connection_, "VACUUM ICTRAND, ICTRANH");
        state.ResumeTiming();
    }

private:
    db::Connection& connection_;
    bench::BareStatement lines_;
    bench::BareStatement header_;
};

void transferStoreSave(benchmark::State& state, db::Backend backend, int lines)
{
    TransferLedger& ledger = TransferLedger::of(backend, lines);
    const TransferDocument document = benchTransfer();
    SavedTransfers saved(ledger.connection());
    for (auto _ : state) {
        const auto number = ledger.store().save(document, "ADMIN").number;
        // An empty number means the store refused the transfer. SkipWithError does not leave the
        // loop, so the break is needed.
        if (!number) {
            state.SkipWithError("the transfer was not saved");
            break;
        }
        saved.forget(state, std::int64_t(*number));
    }
}

// The same rows on the connection's own handle in one transaction: the
// header numbered highest plus one by its own insert, the lines in one
// multi-row insert, each line's stock and FIFO cost read raw (checked
// against the engine's once, outside the clock).
void transferBareSave(benchmark::State& state, db::Backend backend, int lines)
{
    TransferLedger& ledger = TransferLedger::of(backend, lines);
    db::Connection& connection = ledger.connection();
    const TransferDocument document = benchTransfer();
    // With no transfer at the location MAX is NULL and COALESCE makes the number 1. As forget
    // removes each transfer, every iteration gets 1 again. RETURNING hands the number to the lines
    // without a second query.
    bench::BareStatement header(connection, "INSERT INTO ICTRANH (FromLocID, DocNo, DocDate, ToLocID, TotalQty, Posted)"
                                            " VALUES (1, (SELECT COALESCE(MAX(DocNo), 0) + 1 FROM ICTRANH WHERE FromLocID = 1),"
                                            " ?, 2, ?, 0) RETURNING DocNo");
    bench::BareInsert insert(connection, "ICTRAND",
                             {"DocNo", "FromLocID", "ItemID", "Unit", "Conver", "Qty", "Cost", "Amount", "SrNo", "EngNo",
                              "Price", "DocDate"},
                             int(document.lines.size()));
    QStringList items;
    for (const auto& line : document.lines)
        items << line.itemId;
    bench::BareIssueFigures figures(connection, bench::BareCosting::Fifo, inventory::transfers::kTransferOut,
                                    int(items.size()));
    SavedTransfers saved(connection);
    // In the order of the header's two placeholders: the date, then the total quantity, here 100.
    const std::vector<db::Value> headerValues{kTransferDay, document.totalQty()};
    for (auto _ : state) {
        bench::bareExecute(connection, "BEGIN");
        std::int64_t number = 0;
        header.run(headerValues, [&](const bench::BareRow& row) { number = std::int64_t(row.number(0)); });
        figures.read(items, 1, kTransferDay, number);
        // A line without a cost is written at zero and only remembered here. The failure is
        // reported after COMMIT, so the connection is not left inside an open transaction.
        bool covered = true;
        for (const auto& line : document.lines) {
            const std::optional<Decimal> issued = figures.issueCost(line.itemId, line.qty);
            covered = covered && issued;
            const Decimal cost = issued.value_or(Decimal());
            insert.add({number, 1, line.itemId, line.unit, line.conversion, line.qty, cost, line.qty * cost, "", "", 0,
                        kTransferDay});
        }
        insert.flush();
        bench::bareExecute(connection, "COMMIT");
        if (!covered) {
            state.SkipWithError("no stock");
            break;
        }
        // Asked before forget, while the saved transfer is still in the tables; a false result
        // ends the benchmark.
        if (!figures.checkedOnce(state, ledger.engine(), items, 1, kTransferDay, number))
            break;
        saved.forget(state, number);
    }
}

void transferCurrentStock(benchmark::State& state, db::Backend backend, int lines)
{
    TransferLedger& ledger = TransferLedger::of(backend, lines);
    for (auto _ : state) {
        // The query is made anew in each iteration, so its preparation is timed as well. Location
        // 3 is neither end of the bench's transfer.
        db::Query stock(ledger.connection(), "SELECT * FROM CurrentStock WHERE LocID = ?");
        stock.exec({3});
        int rows = 0;
        // Every row is stepped through, so the time covers the whole result and not just the first
        // row.
        while (stock.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

void transferBareGroupedStock(benchmark::State& state, db::Backend backend, int lines)
{
    TransferLedger& ledger = TransferLedger::of(backend, lines);
    bench::BareStatement stock(ledger.connection(),
                               "SELECT ItemID, SUM(Qty * Conver) AS Stock FROM ICLEDG WHERE LocID = ? GROUP BY ItemID");
    int rows = 0;
    for (auto _ : state) {
        // Starts again for each run, so the final count is that of one result and not a running
        // total.
        rows = 0;
        stock.run({3}, [&](const bench::BareRow&) { ++rows; });
    }
    benchmark::DoNotOptimize(rows);
}

const bool kTransferStoreRegistered = [] {
    for (const int lines : bench::sizesFromEnvironment("KESTRIX_BENCH_TRANSFER_LINES", {1000000})) {
        for (const db::Backend backend : bench::backends()) {
            // The same suffix ends the registered names and the names given to the comparisons; a
            // pair is matched through it, as in "TransferStoreSave" and "TransferBareSave" for one
            // back end and size.
            const std::string at = std::string("/") + bench::backendName(backend) + "/" + std::to_string(lines);
            const std::string of =
                std::string(" (") + bench::backendName(backend) + ", " + std::to_string(lines) + " lines)";
            const auto add = [&](const char* name, auto function) {
                benchmark::RegisterBenchmark((name + at).c_str(), function, backend, lines)
                    ->Unit(benchmark::kMillisecond);
            };
            add("TransferRowCheckStock", transferRowCheckStock);
            add("TransferBareStockSum", transferBareStockSum);
            add("TransferStoreSave", transferStoreSave);
            add("TransferBareSave", transferBareSave);
            add("TransferCurrentStock", transferCurrentStock);
            add("TransferBareGroupedStock", transferBareGroupedStock);
            bench::addComparison({"transfer row check's stock / bare stock sum" + of, "TransferRowCheckStock" + at,
                                  "TransferBareStockSum" + at, 2});
            bench::addComparison({"100-line transfer saved by the store / bare inserts and cost queries" + of,
                                  "TransferStoreSave" + at, "TransferBareSave" + at, 2});
            bench::addComparison({"one location's CurrentStock / bare grouped stock" + of, "TransferCurrentStock" + at,
                                  "TransferBareGroupedStock" + at, 2});
        }
    }
    return true;
}();

}  // namespace
