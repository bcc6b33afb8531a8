// An order filled from a price list of 20,000 items: reading the list's
// rows in one query and recomputing the order's terms and totals, against
// the bare SELECT of the same ICPRIC rows, on each back end.
#include "bare_statement.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/orders/order_document.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kListItems = 20000;

QString listItemId(int i)
{
    return QString("02-02-%1").arg(i, 7, 10, QChar('0'));
}

// The company with the list on each back end, made at the first run and
// dropped at the end.
const QString& listedCompany(db::Backend backend)
{
    static std::map<db::Backend, std::unique_ptr<bench::BenchDatabase>> databases;
    std::unique_ptr<bench::BenchDatabase>& database = databases[backend];
    if (!database) {
        database = std::make_unique<bench::BenchDatabase>(backend, QStringLiteral("ordertotals"));
        if (databases.size() == 1)
            bench::atEnd([] { databases.clear(); });
        db::Connection connection(database->connectionString());
        connection.open();
        database::createCompanyDatabase(connection);
        db::Transaction transaction(connection);
        db::Query price(connection, "INSERT INTO ICPRIC (PriceList, ItemID, Price, CommDistrb, CommMarkt, CommTrade,"
                                    " FED, Disc, Promo) VALUES ('WHOLESALE', ?, 40, 1, 0.5, 0.25, 8, 3, 0)");
        for (int i = 0; i < kListItems; ++i)
            price.exec({listItemId(i)});
        transaction.commit();
    }
    return database->connectionString();
}

// Every item of the list on a line, as the fill leaves them, one of each typed.
pos::OrderDocument filledOrder()
{
    pos::OrderDocument order;
    order.switches.distributor = order.switches.market = order.switches.trade = true;
    order.switches.listDiscount = order.switches.calculateFed = true;
    order.lines.resize(kListItems);
    for (int i = 0; i < kListItems; ++i) {
        pos::SaleLine& line = order.lines[std::size_t(i)];
        line.itemCode = listItemId(i);
        line.conversion = line.qty = core::Decimal(1);
        line.rate = line.amount = core::Decimal(40);
    }
    return order;
}

void orderTotalsFromList(benchmark::State& state, db::Backend backend)
{
    db::Connection connection(listedCompany(backend));
    connection.open();
    pos::OrderDocument order = filledOrder();
    for (auto _ : state) {
        order.setPriceList(pos::PriceList::load(connection, "WHOLESALE"));
        if (order.computeTotals())
            throw std::runtime_error("the order's totals failed");
        benchmark::DoNotOptimize(order.totals.billAmount);
    }
}

// The fastest bare read of the same rows: a statement kept on the
// connection's own handle, each cell read once in the type it is stored in.
void bareListRows(benchmark::State& state, db::Backend backend)
{
    db::Connection connection(listedCompany(backend));
    connection.open();
    bench::BareStatement rows(connection, "SELECT ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt,"
                                          " Promo FROM ICPRIC WHERE PriceList = ?");
    const std::vector<db::Value> list{QStringLiteral("WHOLESALE")};
    for (auto _ : state)
        benchmark::DoNotOptimize(rows.read(list));
}

void BM_OrderTotalsFromList(benchmark::State& state) { orderTotalsFromList(state, db::Backend::SQLite); }
void BM_BareListRows(benchmark::State& state) { bareListRows(state, db::Backend::SQLite); }

}  // namespace

BENCHMARK(BM_OrderTotalsFromList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListRows)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool kOrderTotalsCompared = bench::addComparison(
    {"Order totals, 20,000 listed items / bare list rows", "BM_OrderTotalsFromList", "BM_BareListRows", 2.0});

[[maybe_unused]] static const bool kOrderTotalsServerCompared = [] {
    if (bench::backends().size() < 2)
        return false;
    benchmark::RegisterBenchmark("OrderTotalsFromList/PostgreSQL",
                                 [](benchmark::State& state) { orderTotalsFromList(state, db::Backend::PostgreSQL); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareListRows/PostgreSQL",
                                 [](benchmark::State& state) { bareListRows(state, db::Backend::PostgreSQL); })
        ->Unit(benchmark::kMillisecond);
    return bench::addComparison({"Order totals, 20,000 listed items / bare list rows (PostgreSQL)",
                                 "OrderTotalsFromList/PostgreSQL", "BareListRows/PostgreSQL", 2.0});
}();
