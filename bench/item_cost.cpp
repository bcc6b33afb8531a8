// The cost engine over a ledger of one item with lines of every kind at one
// location, among lines of other items: Cost by FIFO and LIFO with the layer
// near the oldest end, in the middle and near the newest, by moving average,
// and ItemStock, each against one indexed scan of the base tables (the bare
// sum of Qty x Conver for that item, location and date; for the moving
// average with the lines' amounts summed beside it). Sizes from
// KESTRIX_BENCH_COST_LINES (lines of the item; default 100000; the issue's
// figure is 1000000), on SQLite and, with the test server, PostgreSQL.
#include "bare_statement.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "core/decimal.h"
#include "costing/item_cost.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDate>

#include <map>

namespace {

using core::Decimal;

const QString kItem = QStringLiteral("01-01-01-0001");
const QDate kFirstLedgerDay(2020, 1, 1);
constexpr int kDays = 1000;
constexpr int kLinesPerDocument = 10;

using bench::BatchInsert;

// Sales and receipts carry the stock; the other kinds come in small lines.
enum class Kind { Receipt, Sale, Consumption, TransferOut, TransferIn, PurchaseReturn, SaleReturn, Assembly };
constexpr Kind kPattern[20] = {Kind::Receipt, Kind::Sale, Kind::Receipt, Kind::Sale, Kind::Consumption,
                               Kind::Receipt, Kind::Sale, Kind::TransferOut, Kind::Receipt, Kind::Sale,
                               Kind::TransferIn, Kind::Receipt, Kind::Sale, Kind::PurchaseReturn, Kind::Receipt,
                               Kind::Sale, Kind::SaleReturn, Kind::Receipt, Kind::Sale, Kind::Assembly};

class CostLedger {
public:
    static CostLedger& of(db::Backend backend, int lines)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<CostLedger>> ledgers;
        if (ledgers.empty())
            bench::atEnd([] { ledgers.clear(); });
        auto& ledger = ledgers[{backend, lines}];
        if (!ledger)
            ledger.reset(new CostLedger(backend, lines));
        return *ledger;
    }

    db::Connection& connection() { return connection_; }
    // One engine for every repetition, as a screen or store keeps its own:
    // its connection and statements stay open, like the bare sum's.
    costing::ItemCost& engine() { return engine_; }
    QDate lastDay() const { return kFirstLedgerDay.addDays(kDays); }
    // The sale number from which sales are left out, as a share of all sales.
    int saleNumberAt(double share) const { return 1 + int(share * sales_ / kLinesPerDocument); }

private:
    CostLedger(db::Backend backend, int lines)
        : database_(backend, QStringLiteral("cost%1").arg(lines)), connection_(database_.connectionString())
    {
        database::createCompanyDatabase(connection_);
        db::Transaction transaction(connection_);
        write(lines + lines / 5);
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
        engine_.setConnection(connection_);
    }

    void write(int total)
    {
        const QStringList header{"LocID", "DocNo", "DocDate", "SysDate", "AuditUser"};
        BatchInsert receiptHeaders(connection_, "ICRECH", header), returnHeaders(connection_, "ICRETH", header),
            saleHeaders(connection_, "PSSALEH", header), assemblyHeaders(connection_, "ICASMH", header);
        BatchInsert transferHeaders(connection_, "ICTRANH", {"FromLocID", "DocNo", "DocDate", "SysDate", "AuditUser", "ToLocID"});
        BatchInsert consumptionHeaders(connection_, "ICCNSH", {"LocID", "DocNo", "DocDate", "SysDate", "AuditUser"});
        BatchInsert receipts(connection_, "ICRECD", {"DocDate", "DocNo", "LocID", "ItemID", "Conver", "Qty", "Rate", "Amount", "SrNo"});
        BatchInsert returns(connection_, "ICRETD", {"DocDate", "DocNo", "LocID", "ItemID", "Conver", "Qty", "Cost", "CostAmt", "SrNo"});
        BatchInsert sales(connection_, "PSSALED", {"DocDate", "DocNo", "LocID", "ItemID", "conver", "Qty", "Cost", "CostAmt", "SrNo"});
        BatchInsert transfers(connection_, "ICTRAND", {"DocDate", "DocNo", "FromLocID", "ItemID", "Conver", "Qty", "Cost", "Amount", "SrNo"});
        BatchInsert consumptions(connection_, "ICCNSD", {"DocDate", "DocNo", "ItemID", "Conver", "Qty", "Cost", "Amount", "SrNo"});
        BatchInsert assemblies(connection_, "ICASMD",
                               {"DocDate", "DocNo", "LocID", "ItemID", "Conver", "Qty", "Rate", "Amount", "TransType", "SrNo"});
        std::map<Kind, int> counts;
        std::map<Kind, QDate> documentDays;  // the lines copy their header's date
        for (int i = 0; i < total; ++i) {
            const Kind kind = kPattern[i % 20];
            const int count = counts[kind]++;
            const int docNo = count / kLinesPerDocument + 1;
            const bool starts = count % kLinesPerDocument == 0;
            const QDate day = kFirstLedgerDay.addDays(int(std::int64_t(i) * kDays / total));
            const QString stamp = day.toString("yyyyMMdd");
            if (starts)
                documentDays[kind] = day;
            const QDate dated = documentDays[kind];
            const QString item = i % 6 == 5 ? QString("09-01-01-%1").arg(i % 50, 4, 10, QChar('0')) : kItem;
            if (kind == Kind::Sale && item == kItem)
                ++sales_;
            const Decimal cost = Decimal::fromUnits(50000 + (i % 7) * 10000);
            const auto amount = [&](int qty) { return Decimal(qty) * cost; };
            switch (kind) {
            case Kind::Receipt:
                if (starts)
                    receiptHeaders.add({1, docNo, day, stamp, "bench"});
                receipts.add({dated, docNo, 1, item, 1, 10, cost, amount(10), ""});
                break;
            case Kind::Sale:
            case Kind::SaleReturn: {
                // Sales and returns share the sale numbers: returns take a band of their own.
                const int number = kind == Kind::Sale ? docNo : 10000000 + docNo;
                if (starts)
                    saleHeaders.add({1, number, day, stamp, "bench"});
                const int qty = kind == Kind::Sale ? 8 : -1;
                sales.add({dated, number, 1, item, 1, qty, cost, amount(qty), ""});
                break;
            }
            case Kind::PurchaseReturn:
                if (starts)
                    returnHeaders.add({1, docNo, day, stamp, "bench"});
                returns.add({dated, docNo, 1, item, 1, 1, cost, amount(1), ""});
                break;
            case Kind::TransferOut:
            case Kind::TransferIn: {
                const int from = kind == Kind::TransferOut ? 1 : 2;
                if (starts)
                    transferHeaders.add({from, docNo, day, stamp, "bench", 3 - from});
                transfers.add({dated, docNo, from, item, 1, 1, cost, amount(1), ""});
                break;
            }
            case Kind::Consumption:
                if (starts)
                    consumptionHeaders.add({1, docNo, day, stamp, "bench"});
                consumptions.add({dated, docNo, item, 1, 1, cost, amount(1), ""});
                break;
            case Kind::Assembly: {
                if (starts)
                    assemblyHeaders.add({1, docNo, day, stamp, "bench"});
                const int transType = std::array{9, 7, 8}[count % 3];
                assemblies.add({dated, docNo, 1, item, 1, 1, transType == 8 ? Decimal() : cost,
                                transType == 8 ? Decimal() : amount(1), transType, ""});
                break;
            }
            }
        }
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
    costing::ItemCost engine_;
    int sales_ = 0;
};

// The physical limit: one indexed pass over the item's lines at the location
// up to the day, nothing but the sum of Qty x Conver, its statement kept on
// the connection's own handle. On SQLite each kind of line is summed as its
// item index hands the rows over and the sums added, as the engine reads
// them; on PostgreSQL the rows of all kinds are summed at once, as the
// engine does there. With `amounts`, each line's amount summed beside its
// units, as the moving average reads both.
void bareCostSums(benchmark::State& state, db::Backend backend, int lines, bool amounts)
{
    CostLedger& ledger = CostLedger::of(backend, lines);
    const bool perKind = backend == db::Backend::SQLite;
    const auto summed = [perKind](const QString& value) { return perKind ? "SUM(" + value + ")" : value; };
    const auto sums = [&](const char* amount) {
        return summed(QStringLiteral("d.Qty * d.Conver")) + " AS q"
               + (amounts ? ", " + summed(QStringLiteral("d.%1").arg(amount)) + " AS a" : QString());
    };
    const QString sql =
        "SELECT SUM(q)" + QString(amounts ? ", SUM(a)" : "") + " FROM ("
        " SELECT " + sums("Amount") + " FROM ICRECD d JOIN ICRECH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo"
        "  WHERE d.ItemID = ? AND d.LocID = ? AND h.DocDate <= ?"
        " UNION ALL SELECT " + sums("CostAmt") + " FROM ICRETD d JOIN ICRETH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo"
        "  WHERE d.ItemID = ? AND d.LocID = ? AND h.DocDate <= ?"
        " UNION ALL SELECT " + sums("Amount") + " FROM ICTRAND d JOIN ICTRANH h ON h.FromLocID = d.FromLocID AND h.DocNo = d.DocNo"
        "  WHERE d.ItemID = ? AND (d.FromLocID = ? OR h.ToLocID = ?) AND h.DocDate <= ?"
        " UNION ALL SELECT " + sums("Amount") + " FROM ICCNSD d JOIN ICCNSH h ON h.DocNo = d.DocNo"
        "  WHERE d.ItemID = ? AND h.LocID = ? AND h.DocDate <= ?"
        " UNION ALL SELECT " + sums("CostAmt") + " FROM PSSALED d JOIN PSSALEH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo"
        "  WHERE d.ItemID = ? AND d.LocID = ? AND h.DocDate <= ?"
        " UNION ALL SELECT " + sums("Amount") + " FROM ICASMD d JOIN ICASMH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo"
        "  WHERE d.ItemID = ? AND d.LocID = ? AND h.DocDate <= ?) lines";
    const QDate day = ledger.lastDay();
    const std::vector<db::Value> values{kItem, 1, day, kItem, 1, day, kItem, 1, 1, day,
                                        kItem, 1, day, kItem, 1, day, kItem, 1, day};
    bench::BareStatement statement(ledger.connection(), sql);
    statement.run(values);  // warmed before the clock, as the engine's sides are (cost())
    for (auto _ : state)
        statement.run(values);
}

// Cost of an issue of `tranType` numbered `docNo` on the ledger's last day.
void cost(benchmark::State& state, db::Backend backend, int lines, common::QvCost_Method method, int tranType,
          double saleShare)
{
    CostLedger& ledger = CostLedger::of(backend, lines);
    costing::ItemCost& engine = ledger.engine();
    engine.setCostingMethod(method);
    const int docNo = tranType == 6 ? ledger.saleNumberAt(saleShare) : 99999999;
    // Warmed before the clock: at 1,000,000 lines a repetition runs one
    // iteration, which would otherwise time the pages the benchmarks run
    // between repetitions pushed out, while the bare sum averages ten.
    Decimal result = engine.Cost(ledger.lastDay(), kItem, 1, tranType, docNo);
    for (auto _ : state)
        benchmark::DoNotOptimize(result = engine.Cost(ledger.lastDay(), kItem, 1, tranType, docNo));
    state.SetLabel(("cost " + result.toString()).toStdString());
}

void itemStock(benchmark::State& state, db::Backend backend, int lines)
{
    CostLedger& ledger = CostLedger::of(backend, lines);
    costing::ItemCost& engine = ledger.engine();
    const QString day = ledger.lastDay().toString("dd/MM/yyyy");
    engine.ItemStock(kItem, 1, day, 4, 99999999);  // warmed before the clock, as cost() is
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.ItemStock(kItem, 1, day, 4, 99999999));
}

const bool kItemCostRegistered = [] {
    using common::QvCost_Method;
    for (const int lines : bench::sizesFromEnvironment("KESTRIX_BENCH_COST_LINES", {100000})) {
        for (const db::Backend backend : bench::backends()) {
            const std::string at = std::string("/") + bench::backendName(backend) + "/" + std::to_string(lines);
            const std::string of = std::string(" (") + bench::backendName(backend) + ", " + std::to_string(lines) + " lines)";
            const auto add = [&](const std::string& name, auto function, auto... arguments) {
                benchmark::RegisterBenchmark((name + at).c_str(), function, backend, lines, arguments...)
                    ->Unit(benchmark::kMillisecond);
            };
            add("CostBareStockSum", bareCostSums, false);
            add("CostBareAverageSums", bareCostSums, true);
            // The layer's place follows the consumed share: few sales counted leave the
            // balance high (FIFO finds its layer near the oldest end), all issues counted
            // leave it low.
            const struct {
                const char* place;
                QvCost_Method method;
                int tranType;
                double saleShare;
            } layers[] = {{"Oldest", QvCost_Method::FIFO, 6, 0.0},  {"Middle", QvCost_Method::FIFO, 6, 0.6},
                          {"Newest", QvCost_Method::FIFO, 4, 0.0},  {"Newest", QvCost_Method::LIFO, 6, 0.0},
                          {"Middle", QvCost_Method::LIFO, 6, 0.4},  {"Oldest", QvCost_Method::LIFO, 4, 0.0}};
            for (const auto& layer : layers) {
                const std::string name = std::string(layer.method == QvCost_Method::FIFO ? "CostFifo" : "CostLifo") + layer.place;
                add(name, cost, layer.method, layer.tranType, layer.saleShare);
                bench::addComparison({name + " / bare stock sum" + of, name + at, "CostBareStockSum" + at, 2.0});
            }
            add("CostMovingAverage", cost, QvCost_Method::MOVING_AVERAGE, 4, 0.0);
            bench::addComparison({"CostMovingAverage / bare sums of units and amounts" + of, "CostMovingAverage" + at,
                                  "CostBareAverageSums" + at, 1.2});
            add("CostItemStock", itemStock);
            bench::addComparison({"CostItemStock / bare stock sum" + of, "CostItemStock" + at, "CostBareStockSum" + at, 1.2});
        }
    }
    return true;
}();

}  // namespace
