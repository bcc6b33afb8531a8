// A 100-line cash sale saved through the sale store on its kept connection
// (number, lines at their moving-average cost, receipt), against the same
// rows inserted by bare statements in one transaction with the raw stock
// and cost sums of the lines' items; the sale loaded, against its two bare
// selects. Over a ledger of KESTRIX_BENCH_SALE_LEDGER_LINES receipt lines
// (default 100000; the issue's figure is 1000000), on SQLite and, with the
// test server, PostgreSQL.
#include "bare_issue_figures.h"
#include "bare_statement.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "costing/item_cost.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/saving_connection.h"
#include "platform/db/transaction.h"
#include "pos/sales/sale_load.h"
#include "pos/sales/sale_save.h"

#include <QDate>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace {

using core::Decimal;

constexpr int kSaleItems = 400;
constexpr int kLedgerLinesPerReceipt = 50;
constexpr int kSaleLines = 100;
const QDate kSaleLedgerStart(2026, 1, 1);
const QDate kSaleDay(2026, 12, 31);

QString saleItemCode(int i) { return QString("01-02-%1-%2").arg(i / 1000 + 10).arg(i % 1000 + 1000); }

pos::SaleDocument benchSale()
{
    pos::SaleDocument sale;
    sale.choices.locId = 1;
    sale.choices.docDate = kSaleDay;
    sale.choices.typeId = "CASH";
    for (int l = 0; l < kSaleLines; ++l) {
        pos::SaleLine line;
        line.itemCode = saleItemCode(l);
        line.description = line.itemCode;
        line.unit = "Pcs";
        line.conversion = 1;
        line.qty = 1 + l % 3;
        line.rate = 150;
        line.amount = line.qty * line.rate;
        line.exclTaxAmount = line.amount;
        sale.lines.push_back(line);
        sale.totals.quantity += line.qty;
        sale.totals.amount += line.amount;
    }
    sale.totals.billAmount = sale.totals.amount;
    return sale;
}

pos::SaleSaveRequest benchSaleRequest(const pos::SaleDocument& sale)
{
    pos::SaleSaveRequest request;
    request.document = &sale;
    request.payment.amountReceived = sale.totals.billAmount;
    request.payment.lines.append({"1", "Cash", "", "", sale.totals.billAmount, 0});
    request.user = "ADMIN";
    return request;
}

// A company database with `lines` receipt lines of the sale's items at
// location 1 and one saved sale to load, built at its first use.
class SaleLedger {
public:
    static SaleLedger& of(db::Backend backend, int lines)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<SaleLedger>> ledgers;
        if (ledgers.empty())
            bench::atEnd([] { ledgers.clear(); });
        auto& ledger = ledgers[{backend, lines}];
        if (!ledger)
            ledger.reset(new SaleLedger(backend, lines));
        return *ledger;
    }
    db::Connection& connection() { return connection_; }
    costing::ItemCost& itemCost() { return itemCost_; }
    db::SavingConnection& saving() { return saving_; }

    // Takes away what the saves wrote, so that every save of either side
    // meets the ledger as the first did: its receipt lines and the one sale
    // to load. PostgreSQL's tables are vacuumed too, or the rows taken away
    // would stay in them for every later save to pass. SQLite's log is
    // written back and emptied: else a save meets a log of whatever size
    // the saves before left, the ledger's last pages in it or not (read
    // through the log by a connection whose cache another's write
    // emptied, from the mapped file once written back), and may pay the
    // write-back itself.
    void forgetSaves()
    {
        bench::bareExecute(connection_, "DELETE FROM PSPYRECD WHERE RecID > 1;"
                                        " DELETE FROM PSPYRECH WHERE RecID > 1;"
                                        " DELETE FROM PSSALED WHERE DocNo > 1;"
                                        " DELETE FROM PSSALEH WHERE DocNo > 1");
        if (connection_.backend() == db::Backend::PostgreSQL)
            bench::bareExecute(connection_, "VACUUM PSPYRECD, PSPYRECH, PSSALED, PSSALEH");
        else
            bench::bareExecute(connection_, "PRAGMA wal_checkpoint(TRUNCATE)");
    }

private:
    SaleLedger(db::Backend backend, int lines)
        : database_(backend, QStringLiteral("sales%1").arg(lines)), connection_(database_.connectionString())
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        {
            db::Transaction transaction(connection_);
            db::execute(connection_, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('C01', 1)");
            db::execute(connection_, "INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Main')");
            db::execute(connection_, "INSERT INTO PSRECTYP (LocID, PayModeID, Descp, ModeType) VALUES (1, 1, 'Cash', 0)");
            db::execute(connection_, "INSERT INTO ICTRTYP (TypeID, Descp, Nature) VALUES ('CASH', 'Cash', 0)");
            db::execute(connection_, "INSERT INTO PSCOLL (LocID, TypeID) VALUES (1, 'CASH')");
            bench::BatchInsert items(connection_, "ICITEM", {"ItemID", "Descp", "stockunit"});
            for (int i = 0; i < kSaleItems; ++i)
                items.add({saleItemCode(i), QString("Item %1").arg(i), "Pcs"});
            items.flush();
            bench::BatchInsert headers(connection_, "ICRECH", {"LocID", "DocNo", "DocDate", "Posted"});
            bench::BatchInsert rows(connection_, "ICRECD",
                                    {"LocID", "DocNo", "DocDate", "ItemID", "Unit", "Conver", "Qty", "Rate", "Amount"});
            for (int doc = 1; doc <= lines / kLedgerLinesPerReceipt; ++doc) {
                // Lines carry their receipt's date, as the receipt store writes them.
                const QDate day = kSaleLedgerStart.addDays(doc % 360);
                headers.add({1, doc, day, 0});
                for (int l = 0; l < kLedgerLinesPerReceipt; ++l) {
                    const int qty = 10 + (doc + l) % 20;
                    rows.add({1, doc, day, saleItemCode((doc * 31 + l) % kSaleItems), "Pcs", 1, qty, 100, qty * 100});
                }
            }
            transaction.commit();
        }
        if (backend == db::Backend::PostgreSQL) {
            db::execute(connection_, "ANALYZE");
            // The bare sums are kept too: planned for their items as the store's
            // are (the store sets the same for its own transaction).
            db::execute(connection_, "SET plan_cache_mode = force_custom_plan");
        }
        itemCost_.setConnection(connection_);
        itemCost_.setCostingMethod(common::QvCost_Method::MOVING_AVERAGE);
        const pos::SaleDocument sale = benchSale();
        pos::saveSale(connection_, itemCost_, benchSaleRequest(sale));
        forgetSaves();
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
    costing::ItemCost itemCost_;
    db::SavingConnection saving_{connection_};
};

void storeSaleSave(benchmark::State& state, db::Backend backend, int lines)
{
    SaleLedger& ledger = SaleLedger::of(backend, lines);
    const pos::SaleDocument sale = benchSale();
    const pos::SaleSaveRequest request = benchSaleRequest(sale);
    for (auto _ : state) {
        if (!pos::saveSale(ledger.saving(), ledger.itemCost(), request).saved)
            state.SkipWithError("the sale was not saved");
        state.PauseTiming();
        ledger.forgetSaves();
        state.ResumeTiming();
    }
}

// The sale's statements kept prepared on the connection's own handle, for
// the bare save.
struct BareSaleStatements {
    BareSaleStatements(db::Connection& connection, int items)
        : number(connection, "SELECT COALESCE(MAX(DocNo), 0) + 1 FROM PSSALEH WHERE LocID = 1"),
          header(connection, "INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID, TotalQty, Amount, totamt,"
                             " Posted) VALUES (1, ?, ?, 'CASH', 0, ?, ?, ?, 0)"),
          figures(connection, bench::BareCosting::MovingAverage, 6, items),
          lines(connection, "INSERT INTO PSSALED (DocNo, LocID, ItemID, Unit, conver, Qty, Rate, Amount, TotAmount,"
                            " Cost, CostAmt) VALUES "
                                + QStringList(kSaleLines, QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")).join(", ")),
          recId(connection, "SELECT COALESCE(MAX(RecID), 0) + 1 FROM PSPYRECH WHERE LocID = 1"),
          receipt(connection,
                  "INSERT INTO PSPYRECH (RecID, LocID, DocNo, DocDate, TotalAmt, Status) VALUES (?, 1, ?, ?, ?, 0)"),
          payment(connection, "INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Amount) VALUES (1, ?, 1, ?)")
    {
    }
    bench::BareStatement number, header;
    bench::BareIssueFigures figures;
    bench::BareStatement lines, recId, receipt, payment;
};

long long bareNumber(bench::BareStatement& statement)
{
    long long number = 0;
    statement.run({}, [&](const bench::BareRow& row) { number = (long long)row.number(0); });
    return number;
}

// The header, the lines at their items' moving-average costs read raw, and
// the receipt with its line, by statements prepared once on the
// connection's own handle, in one transaction. On PostgreSQL the grouped
// sums may use parallel workers as the store's statement is planned to
// (without, they are costed below the workers' setup and run in one process
// at twice the time). The figures are checked against the engine's once,
// outside the clock.
void bareSaleSave(benchmark::State& state, db::Backend backend, int lines)
{
    SaleLedger& ledger = SaleLedger::of(backend, lines);
    db::Connection& connection = ledger.connection();
    const pos::SaleDocument sale = benchSale();
    QStringList codes;
    for (const pos::SaleLine& line : sale.lines)
        codes << line.itemCode;
    BareSaleStatements statements(connection, int(codes.size()));
    for (auto _ : state) {
        if (backend == db::Backend::PostgreSQL)
            bench::bareExecute(connection, "BEGIN; SET LOCAL parallel_setup_cost = 0; SET LOCAL parallel_tuple_cost = 0");
        else
            bench::bareExecute(connection, "BEGIN IMMEDIATE");
        const long long number = bareNumber(statements.number);
        statements.header.run({number, kSaleDay, sale.totals.quantity, sale.totals.amount, sale.totals.billAmount});
        const auto& costs = statements.figures.read(codes, 1, kSaleDay, number);
        std::vector<db::Value> rows;
        for (const pos::SaleLine& line : sale.lines) {
            const auto found = costs.find(line.itemCode);
            const Decimal cost = found == costs.end() ? Decimal() : found->second.cost;
            rows.insert(rows.end(), {number, 1, line.itemCode, line.unit, line.conversion, line.qty, line.rate,
                                     line.amount, line.exclTaxAmount, cost, line.qty * cost});
        }
        statements.lines.run(rows);
        const long long recId = bareNumber(statements.recId);
        statements.receipt.run({recId, number, kSaleDay, sale.totals.billAmount});
        statements.payment.run({recId, sale.totals.billAmount});
        bench::bareExecute(connection, "COMMIT");
        if (!statements.figures.checkedOnce(state, ledger.itemCost(), codes, 1, kSaleDay, number))
            break;
        state.PauseTiming();
        ledger.forgetSaves();
        state.ResumeTiming();
    }
}

void storeSaleLoad(benchmark::State& state, db::Backend backend, int lines)
{
    SaleLedger& ledger = SaleLedger::of(backend, lines);
    for (auto _ : state)
        benchmark::DoNotOptimize(pos::loadSale(ledger.connection(), 1, 1, "ADMIN"));
}

// The header with its transaction type, the type's collection at the
// location, the collection's account and the sale's receipt, then its lines
// with their items, by statements prepared once on the connection's own
// handle, every cell read: what the load reads, in as many round trips.
void bareSaleLoad(benchmark::State& state, db::Backend backend, int lines)
{
    SaleLedger& ledger = SaleLedger::of(backend, lines);
    bench::BareStatement header(
        ledger.connection(),
        "SELECT h.DocDate, h.TypeID, h.CustID, h.PriceList, h.OrdNo, h.CommDistrb, h.CommMarkt, h.CommTrade,"
        " h.CommSpecial, h.CommBonus, h.TotalQty, h.Amount, h.tax, h.Disc, h.totamt, h.TotPromoAmt, h.fed,"
        " h.Narration, h.OGP, h.Narr1, h.Paid, h.PartialPaid, h.InvNo, h.InvDate, h.RetDocNo, h.LinkDetID,"
        " t.TypeID, t.Descp, t.Nature, c.TypeID, c.AccountID, c.HireSale, a.AccountID, a.SubLedger,"
        " r.RecID, r.ComNo, r.LinkDetID, r.Status FROM PSSALEH h"
        " LEFT JOIN ICTRTYP t ON t.TypeID = h.TypeID"
        " LEFT JOIN PSCOLL c ON c.LocID = h.LocID AND c.TypeID = h.TypeID"
        " LEFT JOIN GLAMF a ON a.AccountID = c.AccountID"
        " LEFT JOIN PSPYRECH r ON r.LocID = h.LocID AND r.RecID ="
        "  (SELECT MIN(p.RecID) FROM PSPYRECH p WHERE p.LocID = h.LocID AND p.DocNo = h.DocNo)"
        " WHERE h.DocNo = ? AND h.LocID = ?");
    bench::BareStatement saleLines(
        ledger.connection(),
        "SELECT d.ItemID, i.Descp, d.Unit, d.conver, d.Qty, d.Rate, d.Amount, d.Disc, d.tax, d.TaxAmt, d.TotAmount,"
        " d.SrNo, d.EngNo, d.HireAmt, d.taxper1, d.taxamt1, d.taxacc1, d.taxper2, d.taxamt2, d.taxacc2, d.taxper3,"
        " d.taxamt3, d.taxacc3, d.taxper4, d.taxamt4, d.taxacc4, d.taxper5, d.taxamt5, d.taxacc5, d.PromoRate,"
        " d.PromoAmt FROM PSSALED d LEFT JOIN ICITEM i ON i.ItemID = d.ItemID"
        " WHERE d.DocNo = ? AND d.LocID = ? ORDER BY d.DetID");
    for (auto _ : state) {
        header.run({1, 1});
        saleLines.run({1, 1});
    }
}

const bool kSaleStoreRegistered = [] {
    for (const int lines : bench::sizesFromEnvironment("KESTRIX_BENCH_SALE_LEDGER_LINES", {100000})) {
        for (const db::Backend backend : bench::backends()) {
            const std::string at = std::string("/") + bench::backendName(backend) + "/" + std::to_string(lines);
            const std::string of =
                std::string(" (") + bench::backendName(backend) + ", " + std::to_string(lines) + " ledger lines)";
            const auto add = [&](const char* name, auto function) {
                benchmark::RegisterBenchmark((name + at).c_str(), function, backend, lines)
                    ->Unit(benchmark::kMillisecond);
            };
            add("SaleStoreSave", storeSaleSave);
            add("SaleBareSave", bareSaleSave);
            add("SaleStoreLoad", storeSaleLoad);
            add("SaleBareLoad", bareSaleLoad);
            bench::addComparison({"100-line sale saved by the store / bare inserts and sums" + of, "SaleStoreSave" + at,
                                  "SaleBareSave" + at, 1.5});
            bench::addComparison({"100-line sale loaded / its two bare selects" + of, "SaleStoreLoad" + at,
                                  "SaleBareLoad" + at, 1.5});
        }
    }
    return true;
}();

}  // namespace
