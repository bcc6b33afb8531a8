// A sale of 300 lines on a price list: reading the list's rows once and
// recomputing the sale (commissions, list discounts, FED, the bill) against
// the same figures made the bare way from the rows of a kept SELECT.
#include "bare_statement.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/schema_runner.h"
#include "platform/db/column_conversion.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sales/sale_document.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Compares reading a price list and recomputing a sale with the same figures summed by hand from
// the list's rows. The count serves both the seeded price list and the sale, so each line finds
// exactly one price row. PricedItems holds the database and each benchmark opens its own
// connection to it. The bare side first runs the real recompute once, both to take over its line
// taxes and to prove its own figures equal before anything is timed.
constexpr int kLines = 300;

QString saleItemId(int i)
{
    return QString("01-01-01-%1").arg(i, 4, 10, QChar('0'));
}

// A company database with the price list, built once per back end.
class PricedItems {
public:
    // Keyed by back end alone, since the list has one size. The clean-up is registered while the
    // map is still empty, hence once.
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
        // A local connection, closed when the constructor ends; the rows stay in the database that
        // database_ owns.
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
    // All the switches are on, so that commissions, list discount and FED each have work to do in
    // the recompute.
    sale.choices.distributorCommission = sale.choices.marketCommission = sale.choices.tradeCommission = true;
    sale.choices.priceListDiscount = sale.choices.calculateFed = true;
    for (int i = 0; i < kLines; ++i) {
        pos::SaleLine line;
        line.itemCode = saleItemId(i);
        line.description = line.itemCode;
        line.qty = core::Decimal(2);
        line.conversion = core::Decimal(12);
        line.rate = core::Decimal(100);
        // Quantity 2 times conversion 12 times rate 100, set by hand to agree with the three
        // fields above.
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
        // The list is loaded anew in each run, so its query is part of the time. The sale is kept,
        // so later runs recompute over the results of the one before.
        sale.setPriceList(pos::PriceList::load(connection, "P"));
        if (sale.calcTotals())
            throw std::runtime_error("the recompute failed");
        benchmark::DoNotOptimize(sale.totals.billAmount);
    }
}

// What the recompute makes of the sale that the bill shows.
struct SaleFigures {
    core::Decimal distributor, market, trade, fed, bill;
    // Compares the five figures exactly, with no tolerance; bareRowsAndSums relies on it.
    bool operator==(const SaleFigures&) const = default;
};

SaleFigures recomputedFigures(const pos::SaleTotals& totals)
{
    return {totals.distributorCommission, totals.marketCommission, totals.tradeCommission, totals.fed,
            totals.billAmount};
}

// The same figures the bare way: the columns they need of the list's rows,
// by a statement kept on the connection's own handle, each row's line found
// by its code's bytes (the lines' positions taken before the clock starts),
// its commissions, list discount and FED rate summed in one pass, then the
// lines' sums, FED and the bill.
class BareSaleFigures {
public:
    BareSaleFigures(db::Connection& connection, const pos::SaleDocument& sale)
        : sale_(sale), rows_(connection, "SELECT ItemID, CommDistrb, CommMarkt, CommTrade, FED, Disc FROM ICPRIC"
                                         " WHERE PriceList = ?"),
          discounts_(sale.lines.size())
    {
        // Codes are stored as UTF-8 so that a cell's bytes can be looked up without making a
        // QString. Codes must be distinct, as a repeated one would keep only its last line.
        for (std::size_t i = 0; i < sale.lines.size(); ++i)
            lineOf_.insert(sale.lines[i].itemCode.toUtf8(), i);
    }

    SaleFigures run()
    {
        using core::Decimal;
        constexpr auto kAway = Decimal::Rounding::HalfAwayFromZero;
        Decimal distributor, market, trade, fedRates;
        int fedCount = 0;
        // The vector is kept between runs, so old discounts must be cleared or a line without a
        // price row would keep its last one.
        std::fill(discounts_.begin(), discounts_.end(), Decimal());
        rows_.run({QString("P")}, [&](const bench::BareRow& row) {
            const std::string_view code = row.bytes(0);
            // Wraps the cell's bytes without copying them, so the key is valid only for this
            // lookup and must not be stored.
            const auto found = lineOf_.constFind(QByteArray::fromRawData(code.data(), qsizetype(code.size())));
            if (found == lineOf_.cend())
                return;
            const pos::SaleLine& line = sale_.lines[*found];
            const auto cell = [&](int column) { return db::realToDecimal(row.number(column)).value_or(Decimal()); };
            const auto perStockUnit = [&](int column) {
                // Multiplies everything before rounding once. A distributor rate of 1.5 gives 1.5
                // * 12 * 2 = 36 a line, 10800 for 300 lines.
                return Decimal::product({cell(column), line.conversion, line.qty}, Decimal::kPlaces, kAway);
            };
            distributor += perStockUnit(1);
            market += perStockUnit(2);
            trade += perStockUnit(3);
            fedRates += cell(4);
            ++fedCount;
            discounts_[*found] = Decimal::quotient({line.amount, cell(5)}, {Decimal(100)}, Decimal::kPlaces, kAway);
        });
        Decimal amount, tax, discount, promotion;
        for (std::size_t i = 0; i < sale_.lines.size(); ++i) {
            amount += sale_.lines[i].amount;
            tax += sale_.lines[i].taxAmount;
            discount += discounts_[i];
            promotion += sale_.lines[i].promoAmount;
        }
        SaleFigures figures{distributor.round(2), market.round(2), trade.round(2), {}, {}};
        // The mean of the FED rates of the matched rows: 3000 / 300 = 10. At least one row must
        // have matched, as the count is the divisor.
        const Decimal rate = Decimal::quotient({fedRates}, {Decimal(fedCount)}, 2, Decimal::Rounding::HalfToEven);
        // The market commission comes off the base, the other two do not: (720000 + tax - 3600) *
        // 10 / 100.
        figures.fed = Decimal::quotient({amount + tax - figures.market, rate}, {Decimal(100)}, 2, kAway);
        // Rounds the sum of the unrounded commissions. Adding the rounded figures could differ:
        // three times 0.004 rounds to 0.01 here, but to 0 one by one.
        const Decimal commission = (distributor + market + trade).round(2);
        figures.bill = (amount + tax + figures.fed - commission - discount - promotion).round(2);
        return figures;
    }

private:
    const pos::SaleDocument& sale_;
    bench::BareStatement rows_;
    QHash<QByteArray, std::size_t> lineOf_;  // by the code's UTF-8, as the cells hold it
    std::vector<core::Decimal> discounts_;
};

void bareRowsAndSums(benchmark::State& state, db::Backend backend)
{
    db::Connection connection(PricedItems::of(backend).connectionString());
    connection.open();
    // The lines as the recompute's runs find them after its first: their
    // discounts from the list, their taxes worked out on them.
    pos::SaleDocument sale = saleOfLines();
    sale.setPriceList(pos::PriceList::load(connection, "P"));
    const bool failed = sale.calcTotals().has_value();
    // Keeps a reference to the sale and reads its amounts and taxes in each run, so it is made
    // after calcTotals has filled them.
    BareSaleFigures bare(connection, sale);
    if (failed || !(bare.run() == recomputedFigures(sale.totals))) {
        state.SkipWithError("the bare figures are not the recompute's");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.run());
}

// The BENCHMARK macro needs a function taking only the state and registers it under its own name,
// which the comparison below repeats as text.
void BM_SaleRecompute(benchmark::State& state) { recompute(state, db::Backend::SQLite); }
void BM_BarePriceRowsAndSums(benchmark::State& state) { bareRowsAndSums(state, db::Backend::SQLite); }

}  // namespace

BENCHMARK(BM_SaleRecompute)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePriceRowsAndSums)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] static const bool kSaleRecomputeCompared = bench::addComparison(
    {"Sale recompute, 300 lines / bare price rows and sums", "BM_SaleRecompute", "BM_BarePriceRowsAndSums", 2.0});

[[maybe_unused]] static const bool kSaleRecomputeServerCompared = [] {
    // With fewer than two back ends there is no PostgreSQL to run against, so nothing is
    // registered for it.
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
