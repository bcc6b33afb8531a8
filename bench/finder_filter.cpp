// One filter change of the lookup dialog over a 200,000-row item table: the
// statement the dialog builds, run through db::Query into the grid's model
// (its first block of rows), against the same statement kept prepared on
// the SQLite C API for as many rows; on PostgreSQL (with the test server
// configured) against the same statement prepared on libpq alone.
#include "bare_statement.h"
#include "bench_database.h"
#include "comparison.h"

#include "core/decimal.h"
#include "finder/finder_model.h"
#include "finder/finder_source.h"
#include "finder/search_condition.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDate>

#include <map>

#include <memory>

namespace {

constexpr int kFilterItems = 200000;

// The item table on one back end, built once per run.
class ItemTable {
public:
    static ItemTable& of(db::Backend backend)
    {
        static std::map<db::Backend, std::unique_ptr<ItemTable>> tables;
        if (tables.empty())
            bench::atEnd([] { tables.clear(); });
        auto& table = tables[backend];
        if (!table)
            table.reset(new ItemTable(backend));
        return *table;
    }
    const QString& connectionString() const { return database_.connectionString(); }

private:
    explicit ItemTable(db::Backend backend) : database_(backend, QStringLiteral("items"))
    {
        db::Connection connection(connectionString());
        connection.open();
        const QString text = connection.dialect().caseInsensitiveText();
        db::execute(connection, QStringLiteral("CREATE TABLE Items (Code %1 PRIMARY KEY, Name %1, Unit %1,"
                                               " Price NUMERIC(19,4), Received DATE, Vendor %1)")
                                    .arg(text));
        db::Transaction transaction(connection);
        db::Query insert(connection, "INSERT INTO Items VALUES (?, ?, ?, ?, ?, ?)");
        const QDate start(2024, 1, 1);
        for (int i = 0; i < kFilterItems; ++i)
            insert.exec({QString("%1-%2-%3").arg(i % 97, 2, 10, QChar('0')).arg(i % 89, 2, 10, QChar('0')).arg(i, 6, 10, QChar('0')),
                         QString("Sample item %1").arg(i), i % 3 == 0 ? "PCS" : "BOX",
                         core::Decimal::fromUnits(12345 + i * 7), start.addDays(i % 700),
                         QString("Vendor %1").arg(i % 451)});
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection, "ANALYZE Items");
    }

    bench::BenchDatabase database_;
};

struct Filter {
    const char* field;
    finder::MatchKind match;
    const char* text;
};

// A prefix that the code's index serves, and a contained text that only a
// scan of the names finds; each matches more rows than the lookup's first
// block holds (about 2,000 and 11,000), so both sides read a whole block.
constexpr Filter kStartsWith{"Code", finder::MatchKind::StartsWith, "42-"};
constexpr Filter kContains{"Name", finder::MatchKind::Contains, "item 19"};

finder::Condition listingFor(const Filter& filter, db::Backend backend)
{
    const finder::FinderSource source("Items", db::Dialect::of(backend));
    // A lookup names the columns as the database lists them: in lower case on PostgreSQL.
    const QString field = backend == db::Backend::PostgreSQL ? QString(filter.field).toLower() : QString(filter.field);
    const auto typed = finder::searchCondition(
        {finder::SearchRow{field, finder::ColumnKind::Text, filter.match, filter.text}}, backend);
    return source.listing({*typed});
}

void finderFilter(benchmark::State& state, const Filter& filter, db::Backend backend)
{
    db::Connection connection(ItemTable::of(backend).connectionString());
    connection.open();
    finder::FinderModel model;
    int rows = 0;
    for (auto _ : state) {
        const finder::Condition listing = listingFor(filter, backend);
        // As the dialog does: the rows of the last filter go first, and with them its query.
        model.clearRows();
        auto query = std::make_unique<db::Query>(connection, listing.sql);
        query->exec(listing.values);
        model.setResult(std::move(query), false);
        rows = model.rowCount();
    }
    state.counters["rows"] = rows;
}

// On PostgreSQL the same statement prepared once on the connection's own
// handle, every cell of its rows read (its text stops at the lookup's block).
void barePostgresFilter(benchmark::State& state, const Filter& filter)
{
    db::Connection connection(ItemTable::of(db::Backend::PostgreSQL).connectionString());
    connection.open();
    const finder::Condition listing = listingFor(filter, db::Backend::PostgreSQL);
    bench::BareStatement statement(connection, listing.sql);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        statement.run(listing.values, [&](const bench::BareRow&) { ++rows; });
    }
    state.counters["rows"] = rows;
}

// On SQLite the same statement kept prepared on the C API, its cells read
// in the types they are stored in.
void bareFilter(benchmark::State& state, const Filter& filter)
{
    db::Connection connection(ItemTable::of(db::Backend::SQLite).connectionString());
    connection.open();
    const finder::Condition listing = listingFor(filter, db::Backend::SQLite);
    bench::BareStatement statement(connection, listing.sql);
    std::int64_t cells = 0;
    for (auto _ : state)
        cells = statement.read(listing.values, finder::FinderModel::kBlockRows);
    state.counters["cells"] = double(cells);
}

void BM_FinderStartsWith(benchmark::State& state) { finderFilter(state, kStartsWith, db::Backend::SQLite); }
void BM_BareStartsWith(benchmark::State& state) { bareFilter(state, kStartsWith); }
void BM_FinderContains(benchmark::State& state) { finderFilter(state, kContains, db::Backend::SQLite); }
void BM_BareContains(benchmark::State& state) { bareFilter(state, kContains); }

}  // namespace

BENCHMARK(BM_FinderStartsWith)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareStartsWith)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinderContains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareContains)->Unit(benchmark::kMillisecond);

// An indexed prefix takes a few hundredths of a millisecond, so the fixed
// cost of building the statement and resetting the model weighs more there.
[[maybe_unused]] static const bool kStartsWithCompared = bench::addComparison(
    {"Finder starts-with filter / bare query", "BM_FinderStartsWith", "BM_BareStartsWith", 2.0});
[[maybe_unused]] static const bool kContainsCompared = bench::addComparison(
    {"Finder contains filter / bare query", "BM_FinderContains", "BM_BareContains", 1.5});

[[maybe_unused]] static const bool kFinderServerCompared = [] {
    if (bench::backends().size() < 2)
        return false;
    struct Named {
        const char* name;
        const char* label;
        const Filter* filter;
    };
    for (const auto& [name, label, filter] : {Named{"StartsWith", "starts-with", &kStartsWith},
                                              Named{"Contains", "contains", &kContains}}) {
        const std::string finder = std::string("Finder") + name + "/PostgreSQL";
        const std::string bare = std::string("Bare") + name + "/PostgreSQL";
        benchmark::RegisterBenchmark(finder.c_str(), [filter = filter](benchmark::State& state) {
            finderFilter(state, *filter, db::Backend::PostgreSQL);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(bare.c_str(), [filter = filter](benchmark::State& state) {
            barePostgresFilter(state, *filter);
        })->Unit(benchmark::kMillisecond);
        bench::addComparison({std::string("Finder ") + label + " filter / bare libpq (PostgreSQL)", finder, bare, 1.5});
    }
    return true;
}();
