// A 50-component assembly checked and saved through the assembly store
// (its input checks, the stock of every component, each component's cost
// once from the engine, the cost share, the inserts, in one transaction)
// against its bare work: the components' stock and cost read raw, the
// number and the header and line inserts. Over a ledger of
// KESTRIX_BENCH_LEDGER_LINES receipt lines (default 100000; the issue's
// figure is 1000000) of 1,000 items at the location, on SQLite and, with
// the test server, PostgreSQL.
#include "bare_issue_figures.h"
#include "bare_statement.h"
#include "bench_database.h"
#include "ledger_pair.h"
#include "receipt_ledger.h"

#include "costing/document_costing.h"
#include "database/schema_runner.h"
#include "inventory/assembly/assembly_store.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDate>

#include <map>

namespace {

using core::Decimal;
using inventory::assembly::AssemblyDocument;

constexpr int kAssemblyItems = 1000;
constexpr int kComponents = 50;
const QDate kAssemblyDay(2026, 12, 31);

QString assemblyItem(int i) { return QString("03-01-%1-%2").arg(i / 1000 + 10).arg(i % 1000 + 1000); }

class AssemblyLedger {
public:
    static AssemblyLedger& of(db::Backend backend, int lines)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<AssemblyLedger>> ledgers;
        if (ledgers.empty())
            bench::atEnd([] { ledgers.clear(); });
        auto& ledger = ledgers[{backend, lines}];
        if (!ledger)
            ledger.reset(new AssemblyLedger(backend, lines));
        return *ledger;
    }
    db::Connection& connection() { return connection_; }
    costing::EngineCosting& costing() { return costing_; }
    inventory::assembly::AssemblyStore& store() { return *store_; }

private:
    AssemblyLedger(db::Backend backend, int lines)
        : database_(backend, QStringLiteral("assemblies%1").arg(lines)), connection_(database_.connectionString()),
          costing_(inventory::assembly::kComponentLedgerType)
    {
        database::createCompanyDatabase(connection_);
        db::Transaction transaction(connection_);
        db::execute(connection_, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('C01', 1)");
        db::execute(connection_, "INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Main')");
        // One item more than the components: the assembly's finished item.
        bench::fillReceiptLedger(connection_, lines, kAssemblyItems + 1, assemblyItem);
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
        costing_.engine().setConnection(connection_);
        store_ = std::make_unique<inventory::assembly::AssemblyStore>(connection_, costing_,
                                                                      inventory::assembly::StockRules{});
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
    costing::EngineCosting costing_;
    std::unique_ptr<inventory::assembly::AssemblyStore> store_;
};

AssemblyDocument benchAssembly()
{
    AssemblyDocument document;
    document.header.docDate = kAssemblyDay;
    document.header.locId = 1;
    for (int l = 0; l < kComponents; ++l)
        document.components.push_back({assemblyItem(l * 7 % kAssemblyItems), {}, "Pcs", 1, 1, false, {}, {}, {}});
    document.produced.push_back({assemblyItem(kAssemblyItems), {}, "Pcs", 1, 2, false, {}, {}, {}});
    return document;
}

void assemblyStoreSave(benchmark::State& state, db::Backend backend, int lines)
{
    AssemblyLedger& ledger = AssemblyLedger::of(backend, lines);
    const AssemblyDocument document = benchAssembly();
    for (auto _ : state)
        if (!ledger.store().save(document, "ADMIN").number)
            state.SkipWithError("the assembly was not saved");
}

// The components' stock and FIFO cost read raw (checked against the
// engine's once, outside the clock), then on the connection's own handle in
// one transaction the header numbered highest plus one by its own insert
// and the lines in one multi-row insert.
void assemblyBareSave(benchmark::State& state, db::Backend backend, int lines)
{
    AssemblyLedger& ledger = AssemblyLedger::of(backend, lines);
    db::Connection& connection = ledger.connection();
    const AssemblyDocument document = benchAssembly();
    bench::BareStatement next(connection, "SELECT COALESCE(MAX(DocNo), 0) + 1 FROM ICASMH WHERE LocID = 1");
    bench::BareStatement header(connection, "INSERT INTO ICASMH (LocID, DocNo, DocDate, Posted)"
                                            " VALUES (1, (SELECT COALESCE(MAX(DocNo), 0) + 1 FROM ICASMH WHERE LocID = 1),"
                                            " ?, 0) RETURNING DocNo");
    bench::BareInsert insert(connection, "ICASMD",
                             {"DocNo", "LocID", "ItemID", "Unit", "Conver", "Qty", "Rate", "Amount", "TransType", "DocDate"},
                             int(document.components.size() + document.produced.size()));
    QStringList items;
    for (const auto& line : document.components)
        items << line.itemId;
    bench::BareIssueFigures figures(connection, bench::BareCosting::Fifo, inventory::assembly::kComponentLedgerType,
                                    int(items.size()));
    const auto numberOf = [](std::int64_t& number) {
        return [&number](const bench::BareRow& row) { number = std::int64_t(row.number(0)); };
    };
    for (auto _ : state) {
        std::int64_t number = 0;
        next.run({}, numberOf(number));
        figures.read(items, 1, kAssemblyDay, number);
        std::vector<Decimal> costs;
        for (const auto& line : document.components)
            if (const std::optional<Decimal> issued = figures.issueCost(line.itemId, line.qty))
                costs.push_back(*issued);
        if (costs.size() != document.components.size()) {
            state.SkipWithError("no stock");
            break;
        }
        bench::bareExecute(connection, "BEGIN");
        header.run({kAssemblyDay}, numberOf(number));
        Decimal total;
        for (std::size_t l = 0; l < costs.size(); ++l) {
            const auto& line = document.components[l];
            const Decimal cost = costs[l];
            total += cost;
            insert.add({number, 1, line.itemId, "Pcs", 1, 1, cost, cost, 9, kAssemblyDay});
        }
        insert.add({number, 1, document.produced[0].itemId, "Pcs", 1, 1, total / 2, total, 7, kAssemblyDay});
        insert.flush();
        bench::bareExecute(connection, "COMMIT");
        if (!figures.checkedOnce(state, ledger.costing().engine(), items, 1, kAssemblyDay, number))
            break;
    }
}

const bool kAssemblyStoreRegistered = [] {
    bench::addLedgerPair("KESTRIX_BENCH_LEDGER_LINES", "AssemblyStoreSave", assemblyStoreSave, "AssemblyBareSave",
                         assemblyBareSave,
                         "50-component assembly checked and saved by the store / bare costs and inserts", 1.2);
    return true;
}();

}  // namespace
