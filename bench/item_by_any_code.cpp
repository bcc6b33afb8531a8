// Finding an item by any of its codes over 200,000 items with three codes
// each (item code, barcode, serial number): the any-code finder against the
// bare indexed SELECT on ICITEML.item, both through db::Query and prepared
// once, for barcodes picked across the table; on SQLite the bare side is the
// C API's kept statement.
#include "bare_read.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/item_by_any_code.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <map>
#include <memory>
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
        db::Query item(connection, "INSERT INTO ICITEM (ItemID, Descp, seg3id, stockunit, barcode) VALUES (?, ?, ?, 'PCS', ?)");
        db::Query link(connection, "INSERT INTO ICITEML (ItemID, item) VALUES (?, ?)");
        for (int i = 0; i < kAnyCodeItems; ++i) {
            const QString id = anyCodeItemId(i);
            item.exec({id, QString("Item %1").arg(i), id.left(8), QString("SN%1").arg(i)});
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

void bareProbe(benchmark::State& state, db::Backend backend)
{
    db::Connection connection(ItemCodes::of(backend).connectionString());
    connection.open();
    int i = 0;
    if (backend == db::Backend::SQLite) {
        bench::BareSqliteStatement probe(connection, "SELECT ItemID FROM ICITEML WHERE item = ?");
        for (auto _ : state) {
            if (probe.read({barcode(i * 197 % kAnyCodeItems)}) != 1)
                throw std::runtime_error("a barcode found no item");
            i = (i + 1) % kLookups;
        }
        return;
    }
    // The fastest index on PostgreSQL is the one on lower(item) (a citext
    // comparison folds both texts at every step down its index).
    db::Query query(connection, "SELECT ItemID FROM ICITEML WHERE lower(item) = lower(?)");
    for (auto _ : state) {
        query.exec({barcode(i * 197 % kAnyCodeItems)});
        if (!query.next())
            throw std::runtime_error("a barcode found no item");
        benchmark::DoNotOptimize(query.text("ItemID"));
        i = (i + 1) % kLookups;
    }
}

void BM_AnyCodeItem(benchmark::State& state) { anyCode(state, db::Backend::SQLite); }
void BM_BareLinkedCode(benchmark::State& state) { bareProbe(state, db::Backend::SQLite); }

}  // namespace

BENCHMARK(BM_AnyCodeItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLinkedCode)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] static const bool kAnyCodeCompared = bench::addComparison(
    {"Item by any code / bare linked-code SELECT", "BM_AnyCodeItem", "BM_BareLinkedCode", 1.5});

[[maybe_unused]] static const bool kAnyCodeServerCompared = [] {
    if (bench::backends().size() < 2)
        return false;
    benchmark::RegisterBenchmark("AnyCodeItem/PostgreSQL",
                                 [](benchmark::State& state) { anyCode(state, db::Backend::PostgreSQL); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BareLinkedCode/PostgreSQL",
                                 [](benchmark::State& state) { bareProbe(state, db::Backend::PostgreSQL); })
        ->Unit(benchmark::kMicrosecond);
    return bench::addComparison({"Item by any code / bare linked-code SELECT (PostgreSQL)",
                                 "AnyCodeItem/PostgreSQL", "BareLinkedCode/PostgreSQL", 1.5});
}();
