// The point-of-sale sales reports over 1,000,000 sale lines (200,000 sales
// of five lines, 10 locations, three types, 200 items, three years, one sale
// in 20 a return): the rows the engine fetches for "PSSale.rpt" of one month
// with the screen's tax class range and "Yes" additional tax appended, read
// as the report reads them, beside the bare SELECT of the same lines;
// sp_SalesAnalysis of that month in cartons beside its bare GROUP BY per
// item. Every statement is new at every run, so planned with its values.
#include "bare_read.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"
#include "read_every_cell.h"

#include "database/sales_analysis.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "report/engine/report_document.h"
#include "report/model/report_reader.h"

#include <QCoreApplication>
#include <QDate>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

constexpr int kPosSales = 200000;
constexpr int kPosLinesPerSale = 5;
constexpr int kPosLocations = 10;
constexpr int kPosItems = 200;
constexpr int kPosCustomers = 2000;
constexpr int kPosDays = 1096;
const QDate kPosFirstDay(2024, 1, 1);
const QDate kSalesMonthStart(2026, 3, 1);
const QDate kSalesMonthEnd(2026, 3, 31);
const char* const kPosTypes[] = {"CR", "HP", "IN"};

QString posItemId(int n)
{
    return QStringLiteral("01-%1-01-%2").arg(1 + n % 4, 2, 10, QChar('0')).arg(n, 4, 10, QChar('0'));
}

class PosSales {
public:
    static PosSales& of(db::Backend backend)
    {
        static std::map<db::Backend, std::unique_ptr<PosSales>> all;
        if (all.empty())
            bench::atEnd([] { all.clear(); });
        auto& sales = all[backend];
        if (!sales)
            sales.reset(new PosSales(backend));
        return *sales;
    }
    db::Connection& connection() { return connection_; }

private:
    explicit PosSales(db::Backend backend)
        : database_(backend, QStringLiteral("possalesreports")), connection_(database_.connectionString())
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        db::Transaction transaction(connection_);
        {
            bench::BatchInsert types(connection_, "ICTRTYP", {"TypeID", "Descp"});
            bench::BatchInsert accounts(connection_, "PSCOLL", {"LocID", "TypeID", "AccountID"});
            bench::BatchInsert customers(connection_, "GLAMFSL", {"AccountID", "SubAccID", "SubAccName"});
            for (int t = 0; t < 3; ++t) {
                const QString account = QStringLiteral("03-001-000%1").arg(t + 1);
                types.add({kPosTypes[t], QStringLiteral("Type %1").arg(kPosTypes[t])});
                // The last location keeps no account of its instalment sales.
                for (int loc = 1; loc <= kPosLocations; ++loc)
                    if (loc < kPosLocations || t != 1)
                        accounts.add({loc, kPosTypes[t], account});
                for (int c = 1; c <= kPosCustomers; ++c)
                    customers.add({account, c, QStringLiteral("Customer %1 of %2").arg(c).arg(kPosTypes[t])});
            }
            bench::BatchInsert segments(connection_, "ICSEG1", {"Seg1ID", "Seg1Name"});
            segments.add({"01", "Appliances"});
            bench::BatchInsert groups(connection_, "ICSEG2", {"Seg2ID", "Seg2Name", "Seg1ID"});
            for (int g = 1; g <= 4; ++g)
                groups.add({QStringLiteral("%1").arg(g, 2, 10, QChar('0')), QStringLiteral("Group %1").arg(g), "01"});
            bench::BatchInsert items(connection_, "ICITEM", {"ItemID", "Descp", "seg1id", "seg2id", "Stax", "stockunit"});
            bench::BatchInsert units(connection_, "ICUNIT", {"ItemID", "Unit", "Conver"});
            for (int n = 0; n < kPosItems; ++n) {
                // One item in ten has a tax class outside "A" to "Z".
                const QString taxClass = n % 10 == 9 ? QStringLiteral("1") : QString(QChar('A' + n % 5));
                items.add({posItemId(n), QStringLiteral("Item %1").arg(n), "01",
                           QStringLiteral("%1").arg(1 + n % 4, 2, 10, QChar('0')), taxClass, "PCS"});
                if (n % 2 == 0)
                    units.add({posItemId(n), "CTN", core::Decimal(12)});
            }
            bench::BatchInsert headers(connection_, "PSSALEH",
                                       {"LocID", "DocNo", "DocDate", "TypeID", "CustID", "TotalQty", "Amount", "AddTax",
                                        "totamt", "Posted"});
            bench::BatchInsert lines(connection_, "PSSALED",
                                     {"LocID", "DocNo", "ItemID", "Unit", "conver", "Qty", "Rate", "Amount", "Disc",
                                      "TaxAmt", "DocDate"});
            const core::Decimal rate = core::Decimal::fromUnits(125000), disc = core::Decimal::fromUnits(5000),
                                tax = core::Decimal::fromUnits(20000), addTax = core::Decimal::fromUnits(3000);
            for (int i = 0; i < kPosSales; ++i) {
                const int loc = 1 + i % kPosLocations;
                const int docNo = 1 + i / kPosLocations;
                const QDate date = kPosFirstDay.addDays(std::int64_t(i) * kPosDays / kPosSales);
                const core::Decimal qty(i % 20 == 11 ? -(1 + i % 3) : 1 + i % 3);
                headers.add({loc, docNo, date, kPosTypes[i % 3], 1 + (i * 7) % kPosCustomers,
                             qty * core::Decimal(kPosLinesPerSale), qty * rate * core::Decimal(kPosLinesPerSale),
                             i % 4 == 0 ? addTax : core::Decimal(), qty * rate * core::Decimal(kPosLinesPerSale), 1});
                for (int k = 0; k < kPosLinesPerSale; ++k)
                    lines.add({loc, docNo, posItemId((i * kPosLinesPerSale + k * 37) % kPosItems), "PCS", core::Decimal(1),
                               qty, rate, qty * rate, disc, tax, date});
            }
        }
        transaction.commit();
        if (connection_.backend() == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
};

// The statement and values the engine runs for the sales register of the
// month as the screen prints it: every other range wide open, tax classes
// "A" to "Z", additional tax "Yes".
std::pair<QString, std::vector<db::Value>> saleRegisterStatement(db::Connection& connection)
{
    report::ReportDocument document(
        report::readReportFile(QCoreApplication::applicationDirPath() + "/reports/PSSale.rpt"));
    const std::pair<const char*, QVariant> parameters[] = {
        {"FROMDATE", "03/01/2026"}, {"TODATE", "03/31/2026"},       {"FROMTYPEID", ""},   {"TOTYPEID", "ZZZZ"},
        {"FROMSUBACCID", 0},        {"TOSUBACCID", 99999999},       {"FROMDOC", 0},       {"TODOC", 99999999},
        {"FROMLOC", 0},             {"TOLOC", 9999},                {"FROMITEM", "__-__-__-____"},
        {"TOITEM", "__-__-__-____"}};
    for (const auto& [name, value] : parameters)
        document.setParameter(name, value);
    document.setSelectionFormula(document.definition().selectionFormula +
                                 " and {ICITEMV.Stax} in 'A' to 'Z' and {PSSALEHV.AddTax}<>0 ");
    document.run(connection);
    return {document.statement(), document.statementValues()};
}

void checkRows(std::int64_t cells)
{
    if (cells == 0)
        throw std::runtime_error("no sale line was read");
}

void saleRegisterEngineRows(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = PosSales::of(backend).connection();
    const auto [sql, values] = saleRegisterStatement(connection);
    if (qEnvironmentVariableIsSet("KESTRIX_BENCH_SHOW_STATEMENT"))
        qInfo().noquote() << sql;
    for (auto _ : state) {
        const std::int64_t cells = bench::readAsTheReportReads(connection, sql, values);
        checkRows(cells);
        benchmark::DoNotOptimize(cells);
    }
}

// A bare statement over the month, new at every run so planned with its
// values as the report's is, every cell read by the bare read.
void readMonthBare(benchmark::State& state, db::Connection& connection, const QString& sql)
{
    for (auto _ : state) {
        const std::int64_t cells = bench::bareRead(connection, sql, {kSalesMonthStart, kSalesMonthEnd});
        checkRows(cells);
        benchmark::DoNotOptimize(cells);
    }
}

// The sales have no index on their date: the fastest way to a month's lines
// on SQLite reads the headers as stored and each sale's lines by their index
// (CROSS JOIN keeps that order); SQLite itself would walk every line and
// seek its header.
QString headersFirst(const db::Connection& connection)
{
    return connection.backend() == db::Backend::SQLite ? QStringLiteral("CROSS") : QString();
}

void saleRegisterBareSelect(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = PosSales::of(backend).connection();
    const QString sql = QStringLiteral(
        "SELECT h.DocDate, h.LocID, h.DocNo, h.TypeID, h.CustID, h.AddTax, s.SubAccName, d.ItemID, i.Descp, i.Stax, d.Qty,"
        " d.Amount, d.TaxAmt, d.DetID FROM PSSALEH h %1 JOIN PSSALED d ON d.LocID = h.LocID AND d.DocNo = h.DocNo"
        " JOIN ICITEM i ON i.ItemID = d.ItemID LEFT JOIN PSCOLL c ON c.LocID = h.LocID AND c.TypeID = h.TypeID"
        " LEFT JOIN GLAMFSL s ON s.AccountID = c.AccountID AND s.SubAccID = h.CustID"
        " WHERE h.DocDate BETWEEN ? AND ? AND h.AddTax <> 0 AND d.Qty > 0 AND i.Stax BETWEEN 'A' AND 'Z'"
        " ORDER BY h.DocDate, h.LocID, h.DocNo, d.DetID")
                            .arg(headersFirst(connection));
    // Once a back end: the same columns, so the same rows give as many
    // cells that are not null as the engine's statement.
    static std::set<db::Backend> checked;
    if (checked.insert(backend).second) {
        const auto [engineSql, engineValues] = saleRegisterStatement(connection);
        if (bench::bareRead(connection, sql, {kSalesMonthStart, kSalesMonthEnd})
            != bench::readAsTheReportReads(connection, engineSql, engineValues))
            throw std::runtime_error("the bare register misses the report's lines");
    }
    readMonthBare(state, connection, sql);
}

database::SalesAnalysisRange monthInCartons()
{
    return {kSalesMonthStart, kSalesMonthEnd, "", "ZZZZ", 0, 99999999, 0, 99999999, 0, 9999, "__-__-__-____", "__-__-__-____",
            "CTN"};
}

void salesAnalysis(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = PosSales::of(backend).connection();
    for (auto _ : state) {
        const auto rows = database::sp_SalesAnalysis(connection, monthInCartons());
        if (rows.empty())
            throw std::runtime_error("no item was sold");
        benchmark::DoNotOptimize(rows.back().qty);
    }
}

// The bare sums give every item's figures that the analysis shows (its
// quantity in stock units where it has no carton), or the comparison means
// nothing.
void checkAnalysisSums(db::Connection& connection, const QString& sql)
{
    const auto rows = database::sp_SalesAnalysis(connection, monthInCartons());
    db::Query sums(connection, sql);
    sums.exec({kSalesMonthStart, kSalesMonthEnd});
    std::size_t items = 0;
    bool same = true;
    for (; sums.next(); ++items) {
        same = same && items < rows.size();
        if (!same)
            break;
        const database::SalesAnalysisRow& row = rows[items];
        same = row.itemId == sums.text(0) && row.amount == sums.decimal(2) && row.disc == sums.decimal(3)
            && row.tax == sums.decimal(4) && (row.unit == "CTN" || row.qty == sums.decimal(1));
    }
    if (!same || items != rows.size())
        throw std::runtime_error("the bare sums miss an item's figures");
}

void salesAnalysisBareGroupBy(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = PosSales::of(backend).connection();
    const QString sql = QStringLiteral("SELECT d.ItemID, SUM(d.Qty * d.conver) AS Units, SUM(d.Amount) AS Amount,"
                                       " SUM(d.Disc) AS Disc, SUM(d.TaxAmt) AS Tax"
                                       " FROM PSSALEH h %1 JOIN PSSALED d ON d.LocID = h.LocID AND d.DocNo = h.DocNo"
                                       " WHERE h.DocDate BETWEEN ? AND ? GROUP BY d.ItemID ORDER BY d.ItemID")
                            .arg(headersFirst(connection));
    // Once a back end: the function runs again for every repetition.
    static std::set<db::Backend> checked;
    if (checked.insert(backend).second)
        checkAnalysisSums(connection, sql);
    readMonthBare(state, connection, sql);
}

[[maybe_unused]] const bool kPosSalesReportsRegistered = [] {
    for (const db::Backend backend : bench::backends()) {
        const std::string at = std::string("/") + bench::backendName(backend);
        const std::string of = std::string(" (") + bench::backendName(backend) + ", 1,000,000 lines)";
        const auto add = [&](const char* name, auto function) {
            benchmark::RegisterBenchmark((name + at).c_str(), function, backend)->Unit(benchmark::kMillisecond);
        };
        add("PosSaleRegisterEngineRows", saleRegisterEngineRows);
        add("PosSaleRegisterBareSelect", saleRegisterBareSelect);
        add("PosSalesAnalysis", salesAnalysis);
        add("PosSalesAnalysisBareGroupBy", salesAnalysisBareGroupBy);
        bench::addComparison({"PSSale.rpt rows of one month / bare SELECT" + of, "PosSaleRegisterEngineRows" + at,
                              "PosSaleRegisterBareSelect" + at, 1.5});
        bench::addComparison({"sp_SalesAnalysis of one month / bare GROUP BY" + of, "PosSalesAnalysis" + at,
                              "PosSalesAnalysisBareGroupBy" + at, 1.5});
    }
    return true;
}();

}  // namespace
