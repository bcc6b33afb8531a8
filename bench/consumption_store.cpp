// A 100-line consumption saved through the consumption store (checks, the
// stock check of every line, the engine's cost of every line, the inserts),
// against its bare work: the number, the header and line inserts and the
// lines' stock and cost read raw, in one transaction. Over a ledger of
// KESTRIX_BENCH_LEDGER_LINES receipt lines (default 100000; the issue's
// figure is 1000000) of 1,000 items at the location, on SQLite and, with the
// test server, PostgreSQL. The row check's stock query alone is
// CostItemStock (item_cost.cpp): the same ItemStock of document type 4.
#include "bare_issue_figures.h"
#include "bare_statement.h"
#include "bench_database.h"
#include "ledger_pair.h"
#include "receipt_ledger.h"

#include "common/inventory.h"
#include "costing/item_cost.h"
#include "database/schema_runner.h"
#include "inventory/movements/consumptions/consumption_store.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDate>

#include <map>

namespace {

using core::Decimal;
using inventory::consumptions::ConsumptionDocument;

constexpr int kConsumedItems = 1000;
constexpr int kConsumedLines = 100;
const QDate kConsumptionDay(2026, 12, 31);

QString consumedItem(int i) { return QString("01-01-%1-%2").arg(i / 1000 + 10).arg(i % 1000 + 1000); }

class ConsumptionLedger {
public:
    static ConsumptionLedger& of(db::Backend backend, int lines)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<ConsumptionLedger>> ledgers;
        if (ledgers.empty())
            bench::atEnd([] { ledgers.clear(); });
        auto& ledger = ledgers[{backend, lines}];
        if (!ledger)
            ledger.reset(new ConsumptionLedger(backend, lines));
        return *ledger;
    }
    db::Connection& connection() { return connection_; }
    costing::ItemCost& engine() { return engine_; }
    inventory::consumptions::ConsumptionStore& store() { return *store_; }

private:
    ConsumptionLedger(db::Backend backend, int lines)
        : database_(backend, QStringLiteral("consumptions%1").arg(lines)), connection_(database_.connectionString())
    {
        database::createCompanyDatabase(connection_);
        db::Transaction transaction(connection_);
        db::execute(connection_, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('C01', 1)");
        db::execute(connection_,
                    "INSERT INTO ICSETUP (CompanyID, Segment1, Segment2, Segment3, opt4, opt5, CostingMethod, AccLinkOn,"
                    " PrBookID, RtBookID, CnsBookID, TrBookID, SlBookID, PrdBookID, PyRecBookID, AdjBookID, AsmBookID,"
                    " CurrentLocID, AllowLocID, CDateOnly, AllowNegative, ErrSrNo, NoPost, SalesLinkOn, WhTaxPer)"
                    " VALUES ('C01', 'Group', 'Family', 'Kind', 'Colour', 'Size', 0, 1, 'PR', 'RT', 'CN', 'TR', 'SL',"
                    " 'PD', 'PY', 'AD', 'AS', 1, 1, 0, 0, 0, 0, 1, 0)");
        db::execute(connection_, "INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Main')");
        db::execute(connection_, "INSERT INTO ICCCNT (CCID, CCName) VALUES ('MAINT', 'Maintenance')");
        bench::fillReceiptLedger(connection_, lines, kConsumedItems, consumedItem);
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
        inventory_.setConnection(&connection_);
        inventory_.storeOptions();
        engine_.setConnection(connection_);
        store_ = std::make_unique<inventory::consumptions::ConsumptionStore>(connection_, inventory_, engine_);
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
    common::Inventory inventory_;
    costing::ItemCost engine_;
    std::unique_ptr<inventory::consumptions::ConsumptionStore> store_;
};

ConsumptionDocument savedConsumption()
{
    ConsumptionDocument document;
    document.header.docDate = kConsumptionDay;
    document.header.ccId = "MAINT";
    document.header.locId = 1;
    for (int l = 0; l < kConsumedLines; ++l)
        document.lines.push_back({consumedItem(l * 7 % kConsumedItems), {}, "Pcs", 1, 1, {}, {}, {}, {}});
    return document;
}

void consumptionStoreSave(benchmark::State& state, db::Backend backend, int lines)
{
    ConsumptionLedger& ledger = ConsumptionLedger::of(backend, lines);
    const ConsumptionDocument document = savedConsumption();
    for (auto _ : state)
        if (!ledger.store().save(document, "ADMIN").number)
            state.SkipWithError("the consumption was not saved");
}

// On the connection's own handle in one transaction: the header numbered
// highest plus one by its own insert, the stock and FIFO cost of every
// line's item read raw (checked against the engine's once, outside the
// clock), the lines in one multi-row insert.
void consumptionBareSave(benchmark::State& state, db::Backend backend, int lines)
{
    ConsumptionLedger& ledger = ConsumptionLedger::of(backend, lines);
    db::Connection& connection = ledger.connection();
    const ConsumptionDocument document = savedConsumption();
    bench::BareStatement header(connection, "INSERT INTO ICCNSH (DocNo, DocDate, CCID, LocID, TotalQty, Posted)"
                                            " VALUES ((SELECT COALESCE(MAX(DocNo), 0) + 1 FROM ICCNSH), ?, 'MAINT', 1, ?, 0)"
                                            " RETURNING DocNo");
    bench::BareInsert insert(connection, "ICCNSD", {"DocNo", "ItemID", "Unit", "Conver", "Qty", "Cost", "Amount", "DocDate"},
                             int(document.lines.size()));
    QStringList items;
    for (const auto& line : document.lines)
        items << line.itemId;
    bench::BareIssueFigures figures(connection, bench::BareCosting::Fifo, 4, int(items.size()));
    const std::vector<db::Value> headerValues{kConsumptionDay, kConsumedLines};
    for (auto _ : state) {
        bench::bareExecute(connection, "BEGIN");
        std::int64_t number = 0;
        header.run(headerValues, [&](const bench::BareRow& row) { number = std::int64_t(row.number(0)); });
        figures.read(items, 1, kConsumptionDay, number);
        bool covered = true;
        for (const auto& line : document.lines) {
            const std::optional<Decimal> issued = figures.issueCost(line.itemId, line.qty);
            covered = covered && issued;
            const Decimal cost = issued.value_or(Decimal());
            insert.add({number, line.itemId, "Pcs", 1, 1, cost, cost, kConsumptionDay});
        }
        insert.flush();
        bench::bareExecute(connection, "COMMIT");
        if (!covered) {
            state.SkipWithError("no stock");
            break;
        }
        if (!figures.checkedOnce(state, ledger.engine(), items, 1, kConsumptionDay, number))
            break;
    }
}

const bool kConsumptionStoreRegistered = [] {
    bench::addLedgerPair("KESTRIX_BENCH_LEDGER_LINES", "ConsumptionStoreSave", consumptionStoreSave,
                         "ConsumptionBareSave", consumptionBareSave, "100-line consumption saved by the store / bare inserts and costs", 2.0);
    return true;
}();

}  // namespace
