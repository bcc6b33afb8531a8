// Finding an item by any of its codes over 200,000 items with three codes
// each (item code, barcode, serial number) and their sale taxes: the
// any-code finder against its own statement run the bare way (prepared
// once on the connection's own handle, its cells read as the finder takes
// them), for barcodes picked across the table. Both sides send the same
// statement, so what the ratio measures is the layer.
#include "bare_statement.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/item_by_any_code.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

// Times looking up an item by barcode in a generated table, once through the finder and once by
// running the finder's own statement directly. Both sides walk the same sequence of barcodes over
// a database that is built on first use for each back end and then only read. Before the bare side
// is timed for a back end, its results are compared with the finder's for every barcode in that
// sequence. The SQLite pair is registered in any case, the PostgreSQL pair only when a second back
// end is available.
constexpr int kAnyCodeItems = 200000;
// Times the step of 197 this reaches item 196803 at most, so the lookups spread over nearly the
// whole table and no barcode repeats within a round.
constexpr int kLookups = 1000;

// Item 123456 becomes 01-23-45-3456. The groups overlap in their digits, but the first, second and
// last together hold all digits of the number, so no two items share a code.
QString anyCodeItemId(int i)
{
    return QString("%1-%2-%3-%4")
        .arg(i / 100000 % 100, 2, 10, QChar('0'))
        .arg(i / 1000 % 100, 2, 10, QChar('0'))
        .arg(i / 10 % 100, 2, 10, QChar('0'))
        .arg(i % 10000, 4, 10, QChar('0'));
}

// Pads the number to ten digits after the fixed prefix, so item 197 has 8960000000197, a code of
// 13 digits that is unique to it.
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
        // True only before the first back end is added, so the clean-up is registered once.
        if (all.empty())
            bench::atEnd([] { all.clear(); });
        auto& codes = all[backend];
        if (!codes)
            codes.reset(new ItemCodes(backend));
        return *codes;
    }
    // Only the database is shared. Each benchmark opens a connection of its own from this string,
    // and the one used for filling closes with the constructor.
    const QString& connectionString() const { return database_.connectionString(); }

private:
    explicit ItemCodes(db::Backend backend) : database_(backend, QStringLiteral("itemcodes"))
    {
        db::Connection connection(connectionString());
        connection.open();
        database::createCompanyDatabase(connection);
        db::Transaction transaction(connection);
        // Every item has class A as its first tax, and items with an even number have class B as
        // their second, so the lookups meet items with one and with two tax classes.
        db::execute(connection, "INSERT INTO TXSALE (ClassID, TaxPer, RefundableAcc) VALUES ('A', 17, '02-001-0001'),"
                                " ('B', 3, '02-001-0002')");
        // The barcode column receives the serial number here; the codes that barcode() makes go
        // into ICITEML, so the benchmark's lookups find their items through that table.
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
        // Gives PostgreSQL's planner statistics of the filled tables; without them it would plan
        // the lookups on default guesses.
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
        // The multiplier makes neighbouring lookups land 197 items apart instead of on consecutive
        // rows.
        const auto found = finder.find(barcode(i * 197 % kAnyCodeItems));
        if (!found)
            throw std::runtime_error("a barcode found no item");
        benchmark::DoNotOptimize(found->itemId);
        i = (i + 1) % kLookups;
    }
}

// What the finder takes from its statement's rows (see
// ItemCodeFinder::statement): the item from the first, each tax class's
// rate and account for the taxes it is the class of.
struct BareFind {
    QString itemId;
    int kind = 0;
    QString description;
    QString stockUnit;
    std::array<double, 5> rates{};
    std::array<QString, 5> accounts;
};

// Positions of the columns in the finder's statement. They must follow the order of its select
// list, as the bare rows are read by number and not by name.
enum BareColumn { BareTaxes, BareRate, BareAccount, BareItemId, BareDescription, BareStockUnit, BareMatchKind };

BareFind bareFind(bench::BareStatement& statement, const QString& code)
{
    BareFind found;
    // The statement has six placeholders and all take the same code, since it may be any kind of
    // code.
    statement.run({code, code, code, code, code, code}, [&](const bench::BareRow& row) {
        // An empty item code marks that no row has been seen yet, so the item's own fields come
        // from the first row and later rows add only taxes.
        if (found.itemId.isEmpty()) {
            found.itemId = row.text(BareItemId);
            found.kind = int(row.number(BareMatchKind));
            found.description = row.text(BareDescription);
            found.stockUnit = row.text(BareStockUnit);
        }
        // A bit set saying which of the five taxes this row's class applies to. Null counts as
        // none, and the return below then leaves only this row, not the whole read.
        const int taxes = row.isNull(BareTaxes) ? 0 : int(row.number(BareTaxes));
        if (taxes == 0)
            return;
        const double rate = row.isNull(BareRate) ? 0 : row.number(BareRate);
        const QString account = row.text(BareAccount);
        // One row can fill several taxes: a value of 5 has bits 0 and 2 set, so the rate and
        // account go into places 0 and 2.
        for (int tax = 0; tax < 5; ++tax)
            if (taxes & (1 << tax)) {
                found.rates[tax] = rate;
                found.accounts[tax] = account;
            }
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
        const BareFind bare = bareFind(statement, code);
        // A code the finder does not know counts as a difference, and testing that first keeps the
        // later terms from reading an empty result.
        bool same = item && bare.itemId == item->itemId && bare.kind == int(item->kind)
                    && bare.description == item->description && bare.stockUnit == item->stockUnit
                    && bare.accounts == item->refundableAccounts;
        // The finder's rate is held in units of a ten-thousandth, so 170000 units compare as 17. A
        // tax without a rate compares as 0, the value bareFind leaves in an unfilled place.
        for (int tax = 0; same && tax < 5; ++tax)
            same = bare.rates[tax] == (item->taxRates[tax] ? double(item->taxRates[tax]->units()) / 10000 : 0);
        if (!same)
            throw std::runtime_error("the bare statement finds another item or other taxes");
    }
}

void bareProbe(benchmark::State& state, db::Backend backend)
{
    db::Connection connection(ItemCodes::of(backend).connectionString());
    connection.open();
    bench::BareStatement statement(connection, database::ItemCodeFinder::statement(backend));
    // Once a back end: the function runs again for every repetition.
    static std::set<db::Backend> checked;
    // The insert reports whether the back end is new, so the thousand comparisons run once for
    // each and stay outside the timed loop.
    if (checked.insert(backend).second)
        checkBareFinds(connection, statement);
    int i = 0;
    for (auto _ : state) {
        const BareFind found = bareFind(statement, barcode(i * 197 % kAnyCodeItems));
        if (found.itemId.isEmpty())
            throw std::runtime_error("a barcode found no item");
        benchmark::DoNotOptimize(found.rates.data());
        i = (i + 1) % kLookups;
    }
}

// Plain functions fixed to SQLite, as the BENCHMARK macro takes a function and names the benchmark
// after it.
void BM_AnyCodeItem(benchmark::State& state) { anyCode(state, db::Backend::SQLite); }
void BM_BareAnyCode(benchmark::State& state) { bareProbe(state, db::Backend::SQLite); }

}  // namespace

BENCHMARK(BM_AnyCodeItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareAnyCode)->Unit(benchmark::kMicrosecond);

// The two names must match the functions registered above, as the comparison refers to them by
// text.
[[maybe_unused]] static const bool kAnyCodeCompared = bench::addComparison(
    {"Item by any code / the bare statement of the same work", "BM_AnyCodeItem", "BM_BareAnyCode", 1.5});

[[maybe_unused]] static const bool kAnyCodeServerCompared = [] {
    // With a single back end there is no server to measure, so neither the benchmarks nor their
    // comparison are registered.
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
