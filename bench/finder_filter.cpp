// One filter change of the lookup dialog over a 200,000-row item table: the
// statement the dialog builds, run through db::Query into the grid's model
// (its first block of rows), against the same statement stepped straight on
// the SQLite C API for as many rows.
#include "comparison.h"

#include "core/decimal.h"
#include "finder/finder_model.h"
#include "finder/finder_source.h"
#include "finder/search_condition.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kItems = 200000;

// The item table, built once per run.
class ItemTable {
public:
    static ItemTable& instance()
    {
        static ItemTable table;
        return table;
    }
    QString file() const { return folder_.filePath("items.db"); }
    QString connectionString() const { return db::ConnectionString::sqlite(file()); }

private:
    ItemTable()
    {
        db::Connection connection(connectionString());
        connection.open();
        db::execute(connection, "CREATE TABLE Items (Code TEXT COLLATE NOCASE PRIMARY KEY, Name TEXT COLLATE NOCASE,"
                                " Unit TEXT COLLATE NOCASE, Price NUMERIC(19,4), Received DATE, Vendor TEXT COLLATE NOCASE)");
        db::Transaction transaction(connection);
        db::Query insert(connection, "INSERT INTO Items VALUES (?, ?, ?, ?, ?, ?)");
        const QDate start(2024, 1, 1);
        for (int i = 0; i < kItems; ++i)
            insert.exec({QString("%1-%2-%3").arg(i % 97, 2, 10, QChar('0')).arg(i % 89, 2, 10, QChar('0')).arg(i, 6, 10, QChar('0')),
                         QString("Sample item %1").arg(i), i % 3 == 0 ? "PCS" : "BOX",
                         core::Decimal::fromUnits(12345 + i * 7), start.addDays(i % 700),
                         QString("Vendor %1").arg(i % 451)});
        transaction.commit();
    }

    QTemporaryDir folder_;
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

finder::Condition listingFor(const Filter& filter)
{
    const finder::FinderSource source("Items", db::Dialect::of(db::Backend::SQLite));
    const auto typed = finder::searchCondition(
        {finder::SearchRow{filter.field, finder::ColumnKind::Text, filter.match, filter.text}}, db::Backend::SQLite);
    return source.listing({*typed});
}

void finderFilter(benchmark::State& state, const Filter& filter)
{
    db::Connection connection(ItemTable::instance().connectionString());
    connection.open();
    finder::FinderModel model;
    int rows = 0;
    for (auto _ : state) {
        const finder::Condition listing = listingFor(filter);
        auto query = std::make_unique<db::Query>(connection, listing.sql);
        query->exec(listing.values);
        model.setResult(std::move(query), false);
        rows = model.rowCount();
    }
    state.counters["rows"] = rows;
}

void bareFilter(benchmark::State& state, const Filter& filter)
{
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(ItemTable::instance().file().toUtf8().constData(), &database, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(database));
    const finder::Condition listing = listingFor(filter);
    const QByteArray sql = listing.sql.toUtf8();
    const QByteArray pattern = std::get<QString>(listing.values.front().data()).toUtf8();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database, sql.constData(), -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        rows = 0;
        // The rows the lookup shows first, as the model reads them.
        while (rows < finder::FinderModel::kBlockRows && sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
            ++rows;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(database);
    state.counters["rows"] = rows;
}

void BM_FinderStartsWith(benchmark::State& state) { finderFilter(state, kStartsWith); }
void BM_BareStartsWith(benchmark::State& state) { bareFilter(state, kStartsWith); }
void BM_FinderContains(benchmark::State& state) { finderFilter(state, kContains); }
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
