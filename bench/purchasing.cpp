// Purchasing over KESTRIX_BENCH_PURCHASE_LEDGER rows of the stock ledger
// (default 1000000, all receipts), 50,000 orders of two lines with 200,000
// of those receipt lines taken against them, and 1,000 requisitions of
// five lines that the orders name: the pending test of one order and the
// pull of one requisition against the bare queries of that one document on
// its base tables, and the stock in hand of an item at a location against
// bare sums over every line table that holds stock; on SQLite and, with the test server
// configured, on PostgreSQL.
#include "bare_statement.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "purchasing/orders/order_store.h"
#include "purchasing/requisitions/requisition_store.h"

#include <QDate>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kPurchaseItems = 2000;
constexpr int kOrders = 50000;
// Makes receipts 1 to 4000, which fall on orders 2 to 4001, one each. Above 50 * kOrders lines,
// some orders would get a second receipt.
constexpr int kOrderReceiptLines = 200000;
// Orders 1 to 1000 each name the requisition of their own number, so this has to stay within
// kOrders for every requisition to have an order.
constexpr int kRequisitions = 1000;
constexpr int kRequisitionLines = 5;
constexpr int kReceiptLines = 50;
const QDate kPurchaseDay(2026, 3, 1);

// The offsets 10 and 1000 keep both groups at a fixed width without padding: 77 becomes
// 02-01-10-1077, 1520 becomes 02-01-11-1520.
QString purchaseItem(int i) { return QString("02-01-%1-%2").arg(i / 1000 + 10).arg(i % 1000 + 1000); }

// The order's two items; the requisition's five.
int orderItem(int order, int line) { return (order * 7 + line * 13) % kPurchaseItems; }

// A filled database with the stores that work on it, kept for each backend and row count. Google
// Benchmark may enter a function several times while it settles the iteration count, and the cache
// keeps that from filling the tables again.
class PurchaseLedger {
public:
    static PurchaseLedger& of(db::Backend backend, int rows)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<PurchaseLedger>> ledgers;
        if (ledgers.empty())
            bench::atEnd([] { ledgers.clear(); });
        auto& ledger = ledgers[{backend, rows}];
        // A constructor that throws leaves a null entry in the map, and the next call for the same
        // key tries again.
        if (!ledger)
            ledger.reset(new PurchaseLedger(backend, rows));
        return *ledger;
    }
    db::Connection& connection() { return connection_; }
    purchasing::orders::OrderStore& orders() { return *orders_; }
    purchasing::requisitions::RequisitionStore& requisitions() { return *requisitions_; }

private:
    // The row count is part of the database name, as ledgers of several sizes stay open together
    // until the end. The batches live until the constructor returns, after the commit, so each has
    // to be flushed by hand before it.
    PurchaseLedger(db::Backend backend, int rows)
        : database_(backend, QStringLiteral("purchasing%1").arg(rows)), connection_(database_.connectionString())
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        db::Transaction transaction(connection_);
        db::execute(connection_, "INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Main')");
        // Two sale taxes on every item, as the pull copies them onto the lines.
        db::execute(connection_, "INSERT INTO TXSALE (ClassID, TaxPer, RefundableAcc)"
                                 " VALUES ('A', 17, '05-001-0001'), ('B', 3, '05-001-0002')");
        bench::BatchInsert items(connection_, "ICITEM", {"ItemID", "Descp", "StockUnit", "Stax", "Stax1"});
        for (int i = 0; i < kPurchaseItems; ++i)
            items.add({purchaseItem(i), QString("Item %1").arg(i), "Pcs", "A", "B"});
        items.flush();
        bench::BatchInsert orders(connection_, "POH", {"LocID", "DocNo", "DocDate", "ReqNo"});
        bench::BatchInsert orderLines(connection_, "POD", {"LocID", "DocNo", "ItemID", "Unit", "Conver", "Qty"});
        for (int order = 1; order <= kOrders; ++order) {
            orders.add({1, order, kPurchaseDay, order <= kRequisitions ? order : 0});
            for (int line = 0; line < 2; ++line)
                orderLines.add({1, order, purchaseItem(orderItem(order, line)), "Pcs", 1, 10});
        }
        orders.flush();
        orderLines.flush();
        bench::BatchInsert requisitions(connection_, "REQH", {"LocID", "DocNo", "DocDate", "Completed"});
        bench::BatchInsert requisitionLines(
            connection_, "REQD", {"DetailID", "DocNo", "LocID", "ItemID", "Unit", "Conver", "Qty", "QIH", "QtyReq"});
        // DetailID runs on across requisitions and stays unique: requisition 501 has 2501 to 2505.
        // Its items are 1507, 1520, 1508, 1521 and 1509, so order 501, with 10 each of 1507 and
        // 1520, covers half of the first two lines and nothing of the other three.
        for (int req = 1; req <= kRequisitions; ++req) {
            requisitions.add({1, req, kPurchaseDay, 0});
            for (int line = 0; line < kRequisitionLines; ++line)
                requisitionLines.add({(req - 1) * kRequisitionLines + line + 1, req, 1,
                                      purchaseItem(orderItem(req, line % 2) + line / 2), "Pcs", 1, 20, 0, 20});
        }
        requisitions.flush();
        requisitionLines.flush();
        // Receipts of 50 lines: the first 200,000 lines taken against orders.
        bench::BatchInsert receipts(connection_, "ICRECH", {"LocID", "DocNo", "DocDate", "PODocNo", "Posted"});
        bench::BatchInsert receiptLines(
            connection_, "ICRECD", {"LocID", "DocNo", "DocDate", "ItemID", "Unit", "Conver", "Qty", "Rate", "Amount"});
        // Whole receipts only: 1,000,000 rows give 20,000, and a remainder below 50 is dropped.
        for (int doc = 1; doc * kReceiptLines <= rows; ++doc) {
            // True up to receipt 4000, so a ledger of 200,000 rows or fewer has no receipt without
            // an order.
            const bool againstOrder = doc * kReceiptLines <= kOrderReceiptLines;
            const int order = 1 + doc % kOrders;
            receipts.add({1, doc, kPurchaseDay, againstOrder ? order : 0, 1});
            for (int line = 0; line < kReceiptLines; ++line) {
                // A receipt against an order alternates its two items: receipt 2500 brings order
                // 2501 25 lines each of items 1507 and 1520. The others take 50 consecutive items:
                // receipt 4001 starts at 124,031 % 2000 = 31 and ends at 80.
                const int item = againstOrder ? orderItem(order, line % 2) : (doc * 31 + line) % kPurchaseItems;
                receiptLines.add({1, doc, kPurchaseDay, purchaseItem(item), "Pcs", 1, 1, 10, 10});
            }
        }
        receipts.flush();
        receiptLines.flush();
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
        // The stores are built here because in the initialiser list the connection would not be
        // open nor the schema created.
        orders_ = std::make_unique<purchasing::orders::OrderStore>(connection_);
        requisitions_ = std::make_unique<purchasing::requisitions::RequisitionStore>(connection_);
    }

    // Member order matters: the stores are destroyed first, then the connection, then the
    // database.
    bench::BenchDatabase database_;
    db::Connection connection_;
    std::unique_ptr<purchasing::orders::OrderStore> orders_;
    std::unique_ptr<purchasing::requisitions::RequisitionStore> requisitions_;
};

// A pending order, with receipts against it, in the middle of the numbers.
constexpr int kBenchOrder = 2501;
// Order 501 names it and covers only part of it, so the pull has both covered and open lines to
// work through.
constexpr int kBenchRequisition = 501;

void purchaseIsPending(benchmark::State& state, db::Backend backend, int rows)
{
    PurchaseLedger& ledger = PurchaseLedger::of(backend, rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(ledger.orders().isPending(kBenchOrder, 1));
}

// Whether any of the order's lines still waits for stock: the order's lines
// against what its receipts and returns brought, the server's exact sum per
// line, kept on the connection's own handle.
void purchaseBarePending(benchmark::State& state, db::Backend backend, int rows)
{
    PurchaseLedger& ledger = PurchaseLedger::of(backend, rows);
    // COALESCE keeps a line without receipts or returns from turning the whole difference null.
    // CROSS JOIN makes SQLite visit the order's headers before their lines, while PostgreSQL may
    // still reorder. Multiplying by Conver lets lines in different units be compared.
    bench::BareStatement lines(ledger.connection(),
                               "SELECT d.Qty * d.Conver"
                               " - COALESCE((SELECT SUM(l.Qty * l.Conver) FROM ICRECH h CROSS JOIN ICRECD l"
                               "  WHERE l.LocID = h.LocID AND l.DocNo = h.DocNo AND h.LocID = d.LocID AND h.PODocNo = d.DocNo"
                               "  AND l.ItemID = d.ItemID), 0)"
                               " + COALESCE((SELECT SUM(l.Qty * l.Conver) FROM ICRETH h CROSS JOIN ICRETD l"
                               "  WHERE l.LocID = h.LocID AND l.DocNo = h.DocNo AND h.LocID = d.LocID AND h.PODocNo = d.DocNo"
                               "  AND l.ItemID = d.ItemID), 0)"
                               " FROM POD d WHERE d.LocID = ? AND d.DocNo = ?");
    // Location first, then document number, as the ? marks stand; the isPending call passes them
    // the other way round.
    const std::vector<db::Value> values{1, kBenchOrder};
    bool pending = false;
    for (auto _ : state) {
        // Reset on each pass, or a true from one iteration would carry into the next.
        pending = false;
        lines.run(values, [&](const bench::BareRow& line) { pending = pending || line.number(0) > 0; });
    }
    // Checked after the loop, so it costs no measured time; a mismatch marks the run as failed,
    // since the two timings would then answer different questions.
    if (pending != ledger.orders().isPending(kBenchOrder, 1))
        state.SkipWithError("the bare lines disagree with IsPending");
}

// The same requisition is pulled on every iteration, so the check also reports a pull that leaves
// nothing for the next one.
void purchaseRequisitionPull(benchmark::State& state, db::Backend backend, int rows)
{
    PurchaseLedger& ledger = PurchaseLedger::of(backend, rows);
    for (auto _ : state)
        if (!ledger.orders().pullRequisition(kBenchRequisition, 1))
            state.SkipWithError("nothing pulled");
}

// The requisition's header, then its lines with what the orders and the
// transfers naming it cover and the items' five sale taxes, each statement
// kept and stepped bare.
void purchaseBarePull(benchmark::State& state, db::Backend backend, int rows)
{
    PurchaseLedger& ledger = PurchaseLedger::of(backend, rows);
    bench::BareStatement header(ledger.connection(), "SELECT DocDate, Narration, DocNo FROM REQH"
                                                     " WHERE DocNo = ? AND LocID = ? AND Completed = 0");
    // Ordered and Sent are null, not zero, where nothing covers the item. As subqueries they add
    // up several matching orders, where a join would repeat the requisition line. A transfer
    // counts at its receiving location, ToLocID. The left joins keep lines whose item has fewer
    // than five taxes.
    bench::BareStatement lines(
        ledger.connection(),
        "SELECT d.ItemID, i.Descp, d.Unit, d.Conver, d.SrNo, d.QtyReq,"
        " (SELECT SUM(l.Qty * l.Conver) FROM POH p CROSS JOIN POD l"
        "  WHERE l.LocID = p.LocID AND l.DocNo = p.DocNo AND p.LocID = d.LocID AND p.ReqNo = d.DocNo"
        "  AND l.ItemID = d.ItemID) AS Ordered,"
        " (SELECT SUM(l.Qty * l.Conver) FROM ICTRANH t CROSS JOIN ICTRAND l"
        "  WHERE l.FromLocID = t.FromLocID AND l.DocNo = t.DocNo AND t.ToLocID = d.LocID AND t.ReqNo = d.DocNo"
        "  AND l.ItemID = d.ItemID) AS Sent,"
        " t1.TaxPer, t1.RefundableAcc, t2.TaxPer, t2.RefundableAcc, t3.TaxPer, t3.RefundableAcc,"
        " t4.TaxPer, t4.RefundableAcc, t5.TaxPer, t5.RefundableAcc"
        " FROM REQD d JOIN ICITEM i ON i.ItemID = d.ItemID"
        " LEFT JOIN TXSALE t1 ON t1.ClassID = i.Stax LEFT JOIN TXSALE t2 ON t2.ClassID = i.Stax1"
        " LEFT JOIN TXSALE t3 ON t3.ClassID = i.Stax2 LEFT JOIN TXSALE t4 ON t4.ClassID = i.Stax3"
        " LEFT JOIN TXSALE t5 ON t5.ClassID = i.Stax4"
        " WHERE d.DocNo = ? AND d.LocID = ? ORDER BY d.DetailID");
    // Both statements bind the document number first and the location second, so one list serves
    // them.
    const std::vector<db::Value> values{kBenchRequisition, 1};
    for (auto _ : state) {
        int count = 0;
        header.run(values, [&](const bench::BareRow&) { ++count; });
        // Columns 5, 3, 6 and 7 are QtyReq, Conver, Ordered and Sent; a line counts while it asks
        // for more than orders and transfers bring. Item 1507 asks for 20 * 1 against 10 ordered.
        lines.run(values, [&](const bench::BareRow& line) {
            count += line.number(5) * line.number(3) > line.number(6) + line.number(7) ? 1 : 0;
        });
        benchmark::DoNotOptimize(count);
    }
}

// Receipt 10 brings 25 of item 77 through order 11, so even a ledger of 500 rows has stock to sum.
void purchaseQtyInHand(benchmark::State& state, db::Backend backend, int rows)
{
    PurchaseLedger& ledger = PurchaseLedger::of(backend, rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(ledger.requisitions().qtyInHand(purchaseItem(77), 1));
}

// Every line table that can hold the item's stock at the location, each
// summed on its item index and joined to its header (a line without one is
// no stock, as in the ledger); the assembly lines of the three kinds in one
// pass; kept on the connection's own handle.
void purchaseBareStockSum(benchmark::State& state, db::Backend backend, int rows)
{
    PurchaseLedger& ledger = PurchaseLedger::of(backend, rows);
    // Each branch yields one row, null when it finds no lines, and the outer SUM skips nulls; this
    // ledger loads receipts alone. A transfer has two branches, adding at ToLocID and subtracting
    // at FromLocID. In ICASMD, TransType 9 subtracts while 7 and 8 add. UNION ALL is needed, as
    // UNION would merge branches with equal sums.
    const QString sql = QStringLiteral(
        "SELECT SUM(Stock) AS Stock FROM ("
        " SELECT SUM(d.Qty * d.Conver) AS Stock FROM ICRECD d JOIN ICRECH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo"
        "  WHERE d.ItemID = ? AND d.LocID = ?"
        " UNION ALL SELECT SUM(-d.Qty * d.Conver) FROM ICRETD d JOIN ICRETH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo"
        "  WHERE d.ItemID = ? AND d.LocID = ?"
        " UNION ALL SELECT SUM(d.Qty * d.Conver) FROM ICTRAND d"
        "  JOIN ICTRANH h ON h.FromLocID = d.FromLocID AND h.DocNo = d.DocNo WHERE d.ItemID = ? AND h.ToLocID = ?"
        " UNION ALL SELECT SUM(-d.Qty * d.Conver) FROM ICTRAND d"
        "  JOIN ICTRANH h ON h.FromLocID = d.FromLocID AND h.DocNo = d.DocNo WHERE d.ItemID = ? AND d.FromLocID = ?"
        " UNION ALL SELECT SUM(-d.Qty * d.Conver) FROM ICCNSD d JOIN ICCNSH h ON h.DocNo = d.DocNo"
        "  WHERE d.ItemID = ? AND h.LocID = ?"
        " UNION ALL SELECT SUM(-d.Qty * d.conver) FROM PSSALED d"
        "  JOIN PSSALEH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo WHERE d.ItemID = ? AND d.LocID = ?"
        " UNION ALL SELECT SUM(CASE WHEN d.TransType = 9 THEN -d.Qty ELSE d.Qty END * d.Conver) FROM ICASMD d"
        "  JOIN ICASMH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo"
        "  WHERE d.ItemID = ? AND d.LocID = ? AND d.TransType IN (7, 8, 9)) kinds");
    std::vector<db::Value> values;
    // One pair of item and location for each of the seven branches, 14 values in all; a branch
    // added to the SQL needs this count raised.
    for (int table = 0; table < 7; ++table) {
        values.emplace_back(purchaseItem(77));
        values.emplace_back(1);
    }
    bench::BareStatement sum(ledger.connection(), sql);
    for (auto _ : state)
        sum.run(values);
}

const bool kPurchasingRegistered = [] {
    for (const int rows : bench::sizesFromEnvironment("KESTRIX_BENCH_PURCHASE_LEDGER", {1000000})) {
        for (const db::Backend backend : bench::backends()) {
            const std::string at = std::string("/") + bench::backendName(backend) + "/" + std::to_string(rows);
            const std::string of =
                std::string(" (") + bench::backendName(backend) + ", " + std::to_string(rows) + " ledger rows)";
            // Gives each benchmark the suffix `at`, which the comparisons below repeat; their
            // names must match the ones registered here, the store's call first and the bare
            // statement second.
            const auto add = [&](const char* name, auto function) {
                benchmark::RegisterBenchmark((name + at).c_str(), function, backend, rows)
                    ->Unit(benchmark::kMicrosecond);
            };
            add("PurchaseIsPending", purchaseIsPending);
            add("PurchaseBarePending", purchaseBarePending);
            add("PurchaseRequisitionPull", purchaseRequisitionPull);
            add("PurchaseBarePull", purchaseBarePull);
            add("PurchaseQtyInHand", purchaseQtyInHand);
            add("PurchaseBareStockSum", purchaseBareStockSum);
            bench::addComparison({"order IsPending / bare lines and receipts of the order" + of,
                                  "PurchaseIsPending" + at, "PurchaseBarePending" + at, 2});
            bench::addComparison({"requisition pull / bare header and covered lines" + of,
                                  "PurchaseRequisitionPull" + at, "PurchaseBarePull" + at, 2});
            bench::addComparison({"QtyInHand / bare sums over every stock line table" + of, "PurchaseQtyInHand" + at,
                                  "PurchaseBareStockSum" + at, 1.5});
        }
    }
    return true;
}();

}  // namespace
