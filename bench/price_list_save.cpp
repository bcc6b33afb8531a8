// Saving a 100,000-item price list through the pricing window's store
// (commissions kept, base amounts computed, every cell checked) beside bare
// upserts of the same figures in one transaction, on SQLite and, with the
// test server, PostgreSQL.
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shell/forms/pricing/price_list_rows.h"

#include <QDate>

#include <chrono>
#include <map>
#include <memory>

namespace {

constexpr int kPricedItems = 100000;
const QString kPriceList = QStringLiteral("RETAIL");

QString pricedItemCode(int item)
{
    return QStringLiteral("01-01-%1").arg(item, 7, 10, QLatin1Char('0'));
}

// A company whose price list holds every item already, half of them with
// commissions, and the rows the window would save: new prices for all.
class PricedCompany {
public:
    static PricedCompany& of(db::Backend backend)
    {
        static std::map<db::Backend, std::unique_ptr<PricedCompany>> companies;
        if (companies.empty())
            bench::atEnd([] { companies.clear(); });
        auto& company = companies[backend];
        if (!company)
            company.reset(new PricedCompany(backend));
        return *company;
    }

    db::Connection& connection() { return connection_; }
    const std::vector<shell::forms::PriceListRow>& rows() const { return rows_; }

private:
    explicit PricedCompany(db::Backend backend)
        : database_(backend, QStringLiteral("pricelist")), connection_(database_.connectionString())
    {
        database::createCompanyDatabase(connection_);
        db::execute(connection_, "INSERT INTO ICPRC (PriceList, PriceListName) VALUES ('RETAIL', 'Retail')");
        db::Transaction transaction(connection_);
        {
            bench::BatchInsert prices(connection_, "ICPRIC",
                                      {"PriceList", "ItemID", "Price", "CommDistrb", "CommMarkt", "CommTrade", "FED", "Disc"});
            for (int item = 0; item < kPricedItems; ++item)
                prices.add({kPriceList, pricedItemCode(item), 100 + item % 900, item % 2 ? 5 : 0, item % 2 ? 3 : 0, 0, 0, 0});
        }
        transaction.commit();
        for (int item = 0; item < kPricedItems; ++item)
            rows_.push_back({pricedItemCode(item), {}, QStringLiteral("PCS"), QString::number(120 + item % 900) + QStringLiteral(".50"),
                             QStringLiteral("0"), QString::number(item % 7)});
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
    std::vector<shell::forms::PriceListRow> rows_;
};

template <class Save>
void timedSave(benchmark::State& state, db::Backend backend, Save save)
{
    PricedCompany& company = PricedCompany::of(backend);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        save(company);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * kPricedItems);
}

void PriceListSave(benchmark::State& state, db::Backend backend)
{
    timedSave(state, backend, [](PricedCompany& company) {
        shell::forms::PriceListRows::save(company.connection(), kPriceList, kPriceList, company.rows());
    });
}

// The same figures as plain text, straight into one upsert per row.
void BareUpserts(benchmark::State& state, db::Backend backend)
{
    timedSave(state, backend, [](PricedCompany& company) {
        db::Connection& connection = company.connection();
        db::Transaction transaction(connection);
        db::Query upsert(connection, "INSERT INTO ICPRIC (PriceList, ItemID, Price, Promo, Disc, BaseAmt, SysDate, dbid) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, 0) ON CONFLICT (PriceList, ItemID) DO UPDATE SET "
                                     "Price = excluded.Price, Promo = excluded.Promo, Disc = excluded.Disc, "
                                     "BaseAmt = excluded.BaseAmt, SysDate = excluded.SysDate, dbid = excluded.dbid");
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        for (const shell::forms::PriceListRow& row : company.rows())
            upsert.exec({kPriceList, row.itemId, row.price, row.promo, row.discount, row.price, today});
        transaction.commit();
    });
}

const bool kPriceListRegistered = [] {
    for (const db::Backend backend : bench::backends()) {
        const std::string at = std::string("/") + bench::backendName(backend);
        benchmark::RegisterBenchmark(("PriceListSave" + at).c_str(), PriceListSave, backend)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PriceListBareUpserts" + at).c_str(), BareUpserts, backend)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        bench::addComparison({"price list save / bare upserts (" + std::string(bench::backendName(backend)) + ")",
                              "PriceListSave" + at, "PriceListBareUpserts" + at, 1.5});
    }
    return true;
}();

}  // namespace
