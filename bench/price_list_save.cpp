// Saving a 100,000-item price list through the pricing window's store
// (commissions kept, base amounts computed, every cell checked) beside bare
// writes of the same rows in one transaction, on SQLite and, with the test
// server, PostgreSQL.
#include "bare_statement.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/base_amount.h"
#include "database/database_id.h"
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

// A company whose price list holds every item of the master already, half
// of them with commissions; the rows the window would save (new prices for
// all), and the base amounts and database id that the save stores with them.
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
    const std::vector<QString>& baseAmounts() const { return baseAmounts_; }
    std::int64_t dbId() const { return dbId_; }

private:
    explicit PricedCompany(db::Backend backend)
        : database_(backend, QStringLiteral("pricelist")), connection_(database_.connectionString())
    {
        database::createCompanyDatabase(connection_);
        db::execute(connection_, "INSERT INTO ICPRC (PriceList, PriceListName) VALUES ('RETAIL', 'Retail')");
        db::Transaction transaction(connection_);
        {
            bench::BatchInsert items(connection_, "ICITEM", {"ItemID", "Descp", "StockUnit"});
            for (int item = 0; item < kPricedItems; ++item)
                items.add({pricedItemCode(item), QStringLiteral("Item %1").arg(item), QStringLiteral("PCS")});
        }
        {
            bench::BatchInsert prices(connection_, "ICPRIC",
                                      {"PriceList", "ItemID", "Price", "CommDistrb", "CommMarkt", "CommTrade", "FED", "Disc"});
            for (int item = 0; item < kPricedItems; ++item)
                prices.add({kPriceList, pricedItemCode(item), 100 + item % 900, item % 2 ? 5 : 0, item % 2 ? 3 : 0, 0, 0, 0});
        }
        transaction.commit();
        for (int item = 0; item < kPricedItems; ++item) {
            rows_.push_back({pricedItemCode(item), {}, QStringLiteral("PCS"), QString::number(120 + item % 900) + QStringLiteral(".50"),
                             QStringLiteral("0"), QString::number(item % 7)});
            const core::Decimal commission(item % 2 ? 5 : 0);
            baseAmounts_.push_back(database::baseAmount(*core::Decimal::parse(rows_.back().price), commission,
                                                        core::Decimal(item % 2 ? 3 : 0), {}, core::Decimal(item % 7))
                                       ->toPlainString());
        }
        dbId_ = database::getDbId(connection_);
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
    std::vector<shell::forms::PriceListRow> rows_;
    std::vector<QString> baseAmounts_;
    std::int64_t dbId_ = 0;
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

// The same rows as plain text, straight into the table on the connection's
// own handle, each statement kept: an update by the
// key, an insert where it changed no row (faster than an upsert when the
// list holds its items, as it does after the first save).
void BareUpserts(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = PricedCompany::of(backend).connection();
    bench::BareStatement update(connection, "UPDATE ICPRIC SET Price = ?, Promo = ?, Disc = ?, BaseAmt = ?, SysDate = ?,"
                                            " dbid = ? WHERE PriceList = ? AND ItemID = ?");
    bench::BareStatement insert(connection, "INSERT INTO ICPRIC (Price, Promo, Disc, BaseAmt, SysDate, dbid, PriceList,"
                                            " ItemID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    timedSave(state, backend, [&](PricedCompany& company) {
        bench::bareExecute(connection, "BEGIN");
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        std::vector<db::Value> values{{}, {}, {}, {}, today, company.dbId(), kPriceList, {}};
        for (std::size_t index = 0; index < company.rows().size(); ++index) {
            const shell::forms::PriceListRow& row = company.rows()[index];
            values[0] = row.price;
            values[1] = row.promo;
            values[2] = row.discount;
            values[3] = company.baseAmounts()[index];
            values[7] = row.itemId;
            update.run(values);
            if (update.changed() == 0)
                insert.run(values);
        }
        bench::bareExecute(connection, "COMMIT");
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
