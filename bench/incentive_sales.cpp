// Selecting the sales an incentive scheme counts over 1,000,000 sale lines
// (250,000 sales of four lines, 40 items, a year of dates, one sale in 20 a
// return): database::incentiveSales for one item over half the year against
// the bare grouped SELECT of the same sales and units, every row read.
#include "bare_statement.h"
#include "bench_database.h"
#include "comparison.h"

#include "batch_insert.h"
#include "database/incentive_sales.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kIncentiveSales = 250000;
constexpr int kLinesPerSale = 4;
constexpr int kIncentiveItems = 40;
const QDate kYearStart(2025, 1, 1);
// The last day counts: 30 June is day offset 180 from the start, so the range takes 181 of the 365
// sale dates.
const QDate kRangeEnd(2025, 6, 30);

QString incentiveItemId(int i)
{
    return QString("01-01-01-%1").arg(i, 4, 10, QChar('0'));
}

// Item 7 falls on the fourth line (k = 3) of every tenth sale, i = 1, 11, 21 and so on, because i
// * 4 + 3 leaves 7 modulo 40 only there. Of these, i = 11, 31 and so on are returns, so half the
// sales holding the item drop out before the dates are applied.
const QString kTargetItem = incentiveItemId(7);

// A company database with the sales, built once per back end.
class IncentiveSales {
public:
    static IncentiveSales& of(db::Backend backend)
    {
        static std::map<db::Backend, std::unique_ptr<IncentiveSales>> all;
        // The map is empty only on the first call, so its clearing is registered once however many
        // back ends follow.
        if (all.empty())
            bench::atEnd([] { all.clear(); });
        auto& sales = all[backend];
        // If a build throws, its map entry stays null, and the next call for that back end tries
        // again.
        if (!sales)
            sales.reset(new IncentiveSales(backend));
        return *sales;
    }
    const QString& connectionString() const { return database_.connectionString(); }

private:
    explicit IncentiveSales(db::Backend backend) : database_(backend, QStringLiteral("incentivesales"))
    {
        db::Connection connection(connectionString());
        connection.open();
        database::createCompanyDatabase(connection);
        // Declared before the batches, so it outlives them: the inner block destroys both while
        // the transaction is still open, and the commit comes after.
        db::Transaction transaction(connection);
        {
            bench::BatchInsert headers(connection, "PSSALEH",
                                       {"LocID", "DocNo", "DocDate", "TypeID", "CustID", "TotalQty", "Posted"});
            bench::BatchInsert lines(connection, "PSSALED", {"LocID", "DocNo", "ItemID", "conver", "Qty", "Cost"});
            for (int i = 0; i < kIncentiveSales; ++i) {
                // Locations take sales in turn and each numbers its own from 1: i = 0 to 4 are
                // document 1 of locations 1 to 5, i = 5 is document 2 of location 1. A document
                // number alone therefore names five sales.
                const int loc = 1 + i % 5;
                const int docNo = 1 + i / 5;
                const bool isReturn = i % 20 == 11;
                // All four lines share this signed quantity, so the header's total is four times
                // it: i = 1 gives 2 and a total of 8, the return i = 11 gives -3 and -12.
                const core::Decimal qty = core::Decimal(isReturn ? -(1 + i % 3) : 1 + i % 3);
                headers.add({loc, docNo, kYearStart.addDays(i % 365), "CR", 1 + i % 900, qty * core::Decimal(4), 1});
                for (int k = 0; k < kLinesPerSale; ++k)
                    lines.add({loc, docNo, incentiveItemId((i * kLinesPerSale + k) % kIncentiveItems),
                               core::Decimal(1 + k % 2), qty, core::Decimal::fromUnits(25000)});
            }
        }
        transaction.commit();
        // Gives PostgreSQL's planner statistics on the rows just loaded, rather than leaving the
        // plan to depend on when autovacuum gets to them.
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection, "ANALYZE");
    }

    bench::BenchDatabase database_;
};

void countedSales(benchmark::State& state, db::Backend backend)
{
    // The first call builds the tables here, ahead of the timed loop, so neither the build nor the
    // opening of the connection is measured.
    db::Connection connection(IncentiveSales::of(backend).connectionString());
    connection.open();
    for (auto _ : state) {
        const auto sales = database::incentiveSales(connection, kTargetItem, kYearStart, kRangeEnd);
        // An empty result would time a selection of nothing, and back() below needs at least one
        // element.
        if (sales.empty())
            throw std::runtime_error("no sale was counted");
        benchmark::DoNotOptimize(sales.back().targetUnits);
    }
}

void bareGroupedSales(benchmark::State& state, db::Backend backend)
{
    db::Connection connection(IncentiveSales::of(backend).connectionString());
    connection.open();
    // Made once outside the loop, so the iterations only run it. The join needs both LocID and
    // DocNo because numbers repeat across locations, and TotalQty >= 0 leaves out the returns. For
    // sale i = 1 the item's line has quantity 2 and conver 2, so Units is 4.
    bench::BareStatement statement(connection, "SELECT h.LocID, h.DocNo, SUM(d.Qty * d.conver) AS Units"
                                               " FROM PSSALEH h JOIN PSSALED d ON d.LocID = h.LocID AND d.DocNo = h.DocNo"
                                               " WHERE d.ItemID = ? AND h.DocDate >= ? AND h.DocDate <= ? AND h.TotalQty >= 0"
                                               " GROUP BY h.LocID, h.DocNo");
    for (auto _ : state) {
        int rows = 0;
        statement.run({kTargetItem, kYearStart, kRangeEnd}, [&](const bench::BareRow&) { ++rows; });
        if (rows == 0)
            throw std::runtime_error("no sale was counted");
    }
}

void BM_IncentiveSales(benchmark::State& state) { countedSales(state, db::Backend::SQLite); }
void BM_BareGroupedSales(benchmark::State& state) { bareGroupedSales(state, db::Backend::SQLite); }

}  // namespace

BENCHMARK(BM_IncentiveSales)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGroupedSales)->Unit(benchmark::kMillisecond);

// The two names must match those BENCHMARK registers, which are the function names.
[[maybe_unused]] static const bool kIncentiveSalesCompared = bench::addComparison(
    {"Incentive sales / bare grouped SELECT", "BM_IncentiveSales", "BM_BareGroupedSales", 1.5});

// The lambda runs during static initialization, so the server pair is registered before main; with
// a single back end it registers nothing.
[[maybe_unused]] static const bool kIncentiveSalesServerCompared = [] {
    if (bench::backends().size() < 2)
        return false;
    benchmark::RegisterBenchmark("IncentiveSales/PostgreSQL",
                                 [](benchmark::State& state) { countedSales(state, db::Backend::PostgreSQL); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareGroupedSales/PostgreSQL",
                                 [](benchmark::State& state) { bareGroupedSales(state, db::Backend::PostgreSQL); })
        ->Unit(benchmark::kMillisecond);
    return bench::addComparison({"Incentive sales / bare grouped SELECT (PostgreSQL)", "IncentiveSales/PostgreSQL",
                                 "BareGroupedSales/PostgreSQL", 1.5});
}();
