// An order filled from a price list of 20,000 items: reading the list's
// rows in one query and recomputing the order's terms and totals, against
// the bare SELECT of the same ICPRIC rows.
#include "bare_statement.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/orders/order_document.h"

#include <memory>
#include <stdexcept>

namespace {

constexpr int kListItems = 20000;

QString listItemId(int i)
{
    return QString("02-02-%1").arg(i, 7, 10, QChar('0'));
}

// The company with the list, made at the first run and dropped at the end.
const QString& listedCompany()
{
    static std::unique_ptr<bench::BenchDatabase> database;
    if (!database) {
        database = std::make_unique<bench::BenchDatabase>(db::Backend::SQLite, QStringLiteral("ordertotals"));
        bench::atEnd([] { database.reset(); });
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

void BM_OrderTotalsFromList(benchmark::State& state)
{
    db::Connection connection(listedCompany());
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
void BM_BareListRows(benchmark::State& state)
{
    db::Connection connection(listedCompany());
    connection.open();
    bench::BareStatement rows(connection, "SELECT ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt,"
                                          " Promo FROM ICPRIC WHERE PriceList = ?");
    const std::vector<db::Value> list{QStringLiteral("WHOLESALE")};
    for (auto _ : state)
        benchmark::DoNotOptimize(rows.read(list));
}

}  // namespace

BENCHMARK(BM_OrderTotalsFromList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListRows)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool kOrderTotalsCompared = bench::addComparison(
    {"Order totals, 20,000 listed items / bare list rows", "BM_OrderTotalsFromList", "BM_BareListRows", 2.0});
