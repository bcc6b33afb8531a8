// A sale of 300 lines on a price list: reading the list's rows once and
// recomputing the sale (commissions, list discounts, FED, the bill) against
// the bare SELECT of the same ICPRIC rows with the sums made in a loop.
#include "bench_database.h"
#include "comparison.h"

#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sales/sale_document.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kLines = 300;

QString saleItemId(int i)
{
    return QString("01-01-01-%1").arg(i, 4, 10, QChar('0'));
}

// A company database with the price list, built once per back end.
class PricedItems {
public:
    static PricedItems& of(db::Backend backend)
    {
        static std::map<db::Backend, std::unique_ptr<PricedItems>> all;
        if (all.empty())
            bench::atEnd([] { all.clear(); });
        auto& items = all[backend];
        if (!items)
            items.reset(new PricedItems(backend));
        return *items;
    }
    const QString& connectionString() const { return database_.connectionString(); }

private:
    explicit PricedItems(db::Backend backend) : database_(backend, QStringLiteral("salerecompute"))
    {
        db::Connection connection(connectionString());
        connection.open();
        database::createCompanyDatabase(connection);
        db::Transaction transaction(connection);
        db::Query price(connection,
                        "INSERT INTO ICPRIC (PriceList, ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc,"
                        " BaseAmt, Promo) VALUES ('P', ?, 100, 1.5, 0.5, 0.25, 10, 2.5, 90, 0)");
        for (int i = 0; i < kLines; ++i)
            price.exec({saleItemId(i)});
        transaction.commit();
    }

    bench::BenchDatabase database_;
};

pos::SaleDocument saleOfLines()
{
    pos::SaleDocument sale;
    sale.choices.distributorCommission = sale.choices.marketCommission = sale.choices.tradeCommission = true;
    sale.choices.priceListDiscount = sale.choices.calculateFed = true;
    for (int i = 0; i < kLines; ++i) {
        pos::SaleLine line;
        line.itemCode = saleItemId(i);
        line.description = line.itemCode;
        line.qty = core::Decimal(2);
        line.conversion = core::Decimal(12);
        line.rate = core::Decimal(100);
        line.amount = core::Decimal(2400);
        line.taxPercent = line.taxRates[0] = core::Decimal(17);
        sale.lines.push_back(line);
    }
    return sale;
}

void recompute(benchmark::State& state, db::Backend backend)
{
    db::Connection connection(PricedItems::of(backend).connectionString());
    connection.open();
    pos::SaleDocument sale = saleOfLines();
    for (auto _ : state) {
        sale.setPriceList(pos::PriceList::load(connection, "P"));
        if (sale.calcTotals())
            throw std::runtime_error("the recompute failed");
        benchmark::DoNotOptimize(sale.totals.billAmount);
    }
}

void bareRowsAndSums(benchmark::State& state, db::Backend backend)
{
    db::Connection connection(PricedItems::of(backend).connectionString());
    connection.open();
    const pos::SaleDocument sale = saleOfLines();
    for (auto _ : state) {
        db::Query rows(connection,
                       "SELECT ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt, Promo"
                       " FROM ICPRIC WHERE PriceList = ?");
        rows.exec({QString("P")});
        core::Decimal commissions, fed;
        while (rows.next()) {
            benchmark::DoNotOptimize(rows.text("ItemID"));
            commissions += rows.decimal("CommDistrb") + rows.decimal("CommMarkt") + rows.decimal("CommTrade");
            fed += rows.decimal("FED");
            benchmark::DoNotOptimize(rows.decimal("Disc") + rows.decimal("BaseAmt") + rows.decimal("Price") +
                                     rows.decimal("Promo"));
        }
        core::Decimal amount, tax;
        for (const pos::SaleLine& line : sale.lines) {
            amount += line.amount;
            tax += line.taxAmount;
        }
        benchmark::DoNotOptimize(commissions + fed + amount + tax);
    }
}

void BM_SaleRecompute(benchmark::State& state) { recompute(state, db::Backend::SQLite); }
void BM_BarePriceRowsAndSums(benchmark::State& state) { bareRowsAndSums(state, db::Backend::SQLite); }

}  // namespace

BENCHMARK(BM_SaleRecompute)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePriceRowsAndSums)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] static const bool kSaleRecomputeCompared = bench::addComparison(
    {"Sale recompute, 300 lines / bare price rows and sums", "BM_SaleRecompute", "BM_BarePriceRowsAndSums", 2.0});

[[maybe_unused]] static const bool kSaleRecomputeServerCompared = [] {
    if (bench::backends().size() < 2)
        return false;
    benchmark::RegisterBenchmark("SaleRecompute/PostgreSQL",
                                 [](benchmark::State& state) { recompute(state, db::Backend::PostgreSQL); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BarePriceRowsAndSums/PostgreSQL",
                                 [](benchmark::State& state) { bareRowsAndSums(state, db::Backend::PostgreSQL); })
        ->Unit(benchmark::kMicrosecond);
    return bench::addComparison({"Sale recompute, 300 lines / bare price rows and sums (PostgreSQL)",
                                 "SaleRecompute/PostgreSQL", "BarePriceRowsAndSums/PostgreSQL", 2.0});
}();
