// Finding an item by any of its codes over 200,000 items with three codes
// each (item code, barcode, serial number) and their sale taxes: the
// any-code finder against the bare statement doing the same work for a
// barcode (its item code probed first, then the linked code, the item's
// row and tax classes), prepared once on the connection's own handle, for
// barcodes picked across the table.
#include "bare_statement.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/item_by_any_code.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

constexpr int kAnyCodeItems = 200000;
constexpr int kLookups = 1000;

QString anyCodeItemId(int i)
{
    return QString("%1-%2-%3-%4")
        .arg(i / 100000 % 100, 2, 10, QChar('0'))
        .arg(i / 1000 % 100, 2, 10, QChar('0'))
        .arg(i / 10 % 100, 2, 10, QChar('0'))
        .arg(i % 10000, 4, 10, QChar('0'));
}

QString barcode(int i)
{
    return QString("896%1").arg(i, 10, 10, QChar('0'));
}

// A company database with the items, built once per back end.
class ItemCodes {
public:
    static ItemCodes& of(db::Backend backend)
    {
        static std::map<db::Backend, std::unique_ptr<ItemCodes>> all;
        if (all.empty())
            bench::atEnd([] { all.clear(); });
        auto& codes = all[backend];
        if (!codes)
            codes.reset(new ItemCodes(backend));
        return *codes;
    }
    const QString& connectionString() const { return database_.connectionString(); }

private:
    explicit ItemCodes(db::Backend backend) : database_(backend, QStringLiteral("itemcodes"))
    {
        db::Connection connection(connectionString());
        connection.open();
        database::createCompanyDatabase(connection);
        db::Transaction transaction(connection);
        db::execute(connection, "INSERT INTO TXSALE (ClassID, TaxPer, RefundableAcc) VALUES ('A', 17, '02-001-0001'),"
                                " ('B', 3, '02-001-0002')");
        db::Query item(connection, "INSERT INTO ICITEM (ItemID, Descp, seg3id, stockunit, barcode, Stax, Stax2)"
                                   " VALUES (?, ?, ?, 'PCS', ?, 'A', ?)");
        db::Query link(connection, "INSERT INTO ICITEML (ItemID, item) VALUES (?, ?)");
        for (int i = 0; i < kAnyCodeItems; ++i) {
            const QString id = anyCodeItemId(i);
            item.exec({id, QString("Item %1").arg(i), id.left(8), QString("SN%1").arg(i),
                       i % 2 ? db::Value() : db::Value(QStringLiteral("B"))});
            link.exec({id, barcode(i)});
        }
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection, "ANALYZE");
    }

    bench::BenchDatabase database_;
};

void anyCode(benchmark::State& state, db::Backend backend)
{
    db::Connection connection(ItemCodes::of(backend).connectionString());
    connection.open();
    database::ItemCodeFinder finder(connection);
    int i = 0;
    for (auto _ : state) {
        const auto found = finder.find(barcode(i * 197 % kAnyCodeItems));
        if (!found)
            throw std::runtime_error("a barcode found no item");
        benchmark::DoNotOptimize(found->itemId);
        i = (i + 1) % kLookups;
    }
}

// What the finder reads for a barcode, the fastest bare way: one statement,
// each probe by its fastest index (on PostgreSQL those on lower(code): a
// citext comparison folds both texts at every step down its index).
const char* const kBareSqlite =
    "SELECT i.ItemID, i.Descp, i.stockunit, t.TaxPer, t.RefundableAcc FROM ICITEM i"
    " LEFT JOIN TXSALE t ON +t.ClassID IN (i.Stax, i.Stax1, i.Stax2, i.Stax3, i.Stax4)"
    " WHERE i.rowid = COALESCE((SELECT rowid FROM ICITEM WHERE ItemID = ?),"
    " (SELECT k.rowid FROM ICITEML l JOIN ICITEM k ON k.ItemID = l.ItemID WHERE l.item = ?))";
const char* const kBarePostgres =
    "SELECT i.ItemID, i.Descp, i.stockunit, t.TaxPer, t.RefundableAcc FROM ICITEM i"
    " LEFT JOIN TXSALE t ON t.ClassID IN (i.Stax, i.Stax1, i.Stax2, i.Stax3, i.Stax4)"
    " WHERE lower(i.ItemID) = lower(COALESCE((SELECT ItemID FROM ICITEM WHERE lower(ItemID) = lower(?)),"
    " (SELECT l.ItemID FROM ICITEML l JOIN ICITEM k ON lower(k.ItemID) = lower(l.ItemID)"
    " WHERE lower(l.item) = lower(?))))";

// The item and the sum of its tax rates, as the bare statement finds them.
struct BareFind {
    QString itemId;
    double rates = 0;
};

BareFind bareFind(bench::BareStatement& statement, const QString& code)
{
    BareFind found;
    statement.run({code, code}, [&](const bench::BareRow& row) {
        found.itemId = row.text(0);
        if (!row.isNull(3))
            found.rates += row.number(3);
    });
    return found;
}

// The bare statement finds what the finder finds, or the comparison means
// nothing.
void checkBareFinds(db::Connection& connection, bench::BareStatement& statement)
{
    database::ItemCodeFinder finder(connection);
    for (int i = 0; i < kLookups; ++i) {
        const QString code = barcode(i * 197 % kAnyCodeItems);
        const auto item = finder.find(code);
        double rates = 0;
        for (const auto& rate : item->taxRates)
            if (rate)
                rates += double(rate->units()) / 10000;
        const BareFind bare = bareFind(statement, code);
        if (bare.itemId != item->itemId || bare.rates != rates)
            throw std::runtime_error("the bare statement finds another item or other taxes");
    }
}

void bareProbe(benchmark::State& state, db::Backend backend)
{
    db::Connection connection(ItemCodes::of(backend).connectionString());
    connection.open();
    bench::BareStatement statement(connection, backend == db::Backend::SQLite ? kBareSqlite : kBarePostgres);
    // Once a back end: the function runs again for every repetition.
    static std::set<db::Backend> checked;
    if (checked.insert(backend).second)
        checkBareFinds(connection, statement);
    int i = 0;
    for (auto _ : state) {
        const BareFind found = bareFind(statement, barcode(i * 197 % kAnyCodeItems));
        if (found.itemId.isEmpty())
            throw std::runtime_error("a barcode found no item");
        benchmark::DoNotOptimize(found.rates);
        i = (i + 1) % kLookups;
    }
}

void BM_AnyCodeItem(benchmark::State& state) { anyCode(state, db::Backend::SQLite); }
void BM_BareAnyCode(benchmark::State& state) { bareProbe(state, db::Backend::SQLite); }

}  // namespace

BENCHMARK(BM_AnyCodeItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareAnyCode)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] static const bool kAnyCodeCompared = bench::addComparison(
    {"Item by any code / the bare statement of the same work", "BM_AnyCodeItem", "BM_BareAnyCode", 1.5});

[[maybe_unused]] static const bool kAnyCodeServerCompared = [] {
    if (bench::backends().size() < 2)
        return false;
    benchmark::RegisterBenchmark("AnyCodeItem/PostgreSQL",
                                 [](benchmark::State& state) { anyCode(state, db::Backend::PostgreSQL); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BareAnyCode/PostgreSQL",
                                 [](benchmark::State& state) { bareProbe(state, db::Backend::PostgreSQL); })
        ->Unit(benchmark::kMicrosecond);
    return bench::addComparison({"Item by any code / the bare statement of the same work (PostgreSQL)",
                                 "AnyCodeItem/PostgreSQL", "BareAnyCode/PostgreSQL", 1.5});
}();
