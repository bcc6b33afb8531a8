// The trial balance family over a ledger of KESTRIX_BENCH_LEDGER_LINES lines
// (default 100,000; 250 accounts, a tenth of them with 40 parties each, in
// vouchers of four lines over a year, one voucher in ten unposted):
// "GLTrial.rpt" at LEVEL 3 laid out whole beside the bare GROUP BY that
// gives the same figures per account, and sp_LedgerAnalysis and
// sp_MonthlyTrial beside theirs. On SQLite and, with the test server
// configured, on PostgreSQL.
#include "bare_read.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/ledger_analysis.h"
#include "database/monthly_trial.h"
#include "database/trial_balance.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "report/engine/report_document.h"
#include "report/model/report_reader.h"

#include <QCoreApplication>
#include <QDate>

#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int kTrialAccounts = 250;
constexpr int kTrialParties = 40;
const QDate kTrialFirstDay(2025, 7, 1);
const QDate kTrialFrom(2026, 1, 1);
const QDate kTrialTo(2026, 6, 30);

QString trialBenchAccount(int index)
{
    return QStringLiteral("%1-%2-%3")
        .arg(index / 50 + 10, 2, 10, QChar('0'))
        .arg(index % 50 + 100, 3, 10, QChar('0'))
        .arg(index + 1, 4, 10, QChar('0'));
}

// One company database of one size on one back end, built at its first use.
// Every run opens a connection of its own on it, as the report does for
// every run, so that the sides of a comparison read in the same state.
class TrialLedger {
public:
    static TrialLedger& of(db::Backend backend, int lines)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<TrialLedger>> ledgers;
        if (ledgers.empty())
            bench::atEnd([] { ledgers.clear(); });
        auto& ledger = ledgers[{backend, lines}];
        if (!ledger)
            ledger.reset(new TrialLedger(backend, lines));
        return *ledger;
    }
    const QString& connectionString() const { return database_.connectionString(); }
    // One run's work on a connection opened for it.
    template <typename Work>
    void run(Work work) const
    {
        db::Connection connection(database_.connectionString());
        connection.open();
        work(connection);
    }

private:
    TrialLedger(db::Backend backend, int lines)
        : database_(backend, QStringLiteral("trial%1").arg(lines))
    {
        // Closed once built: no run meets the writer's connection.
        db::Connection connection(database_.connectionString());
        connection.open();
        database::createCompanyDatabase(connection);
        db::Transaction transaction(connection);
        {
            bench::BatchInsert segments1(connection, "GLSEG1", {"Seg1ID", "SegmentName"});
            bench::BatchInsert segments2(connection, "GLSEG2", {"Seg2ID", "SegmentName"});
            bench::BatchInsert accounts(connection, "GLAMF",
                                        {"AccountID", "AccountName", "Segment1", "Segment2", "SubLedger"});
            bench::BatchInsert parties(connection, "GLAMFSL", {"AccountID", "SubAccID", "SubAccName"});
            for (int s = 0; s < kTrialAccounts / 50; ++s)
                segments1.add({QString::number(s + 10), QStringLiteral("Segment %1").arg(s)});
            for (int a = 0; a < kTrialAccounts; ++a) {
                const QString id = trialBenchAccount(a);
                if (a < 50)
                    segments2.add({id.left(6).replace(0, 2, "10"), QStringLiteral("Group %1").arg(a)});
                const bool withParties = a % 10 == 0;
                accounts.add({id, QStringLiteral("Account %1").arg(a), id.left(2), id.left(6), withParties ? 1 : 0});
                for (int p = 1; withParties && p <= kTrialParties; ++p)
                    parties.add({id, p, QStringLiteral("Party %1").arg(p)});
            }
        }
        {
            bench::BatchInsert headers(connection, "GLTRH",
                                       {"DetID", "BookID", "DocNo", "DocMonth", "DocDate", "Posted", "DbID"});
            bench::BatchInsert details(connection, "GLTRD", {"DetailID", "DetID", "AccountID", "SubAccID", "Amount"});
            for (int line = 0; line < lines; ++line) {
                const int voucher = line / 4;
                if (line % 4 == 0) {
                    const QDate date = kTrialFirstDay.addDays(voucher % 365);
                    headers.add({voucher + 1, "JV", voucher + 1, date.month(), date, voucher % 10 ? 1 : 0, 1});
                }
                const int account = (line * 7919) % kTrialAccounts;
                const int party = account % 10 == 0 ? line % kTrialParties + 1 : 0;
                // Two debits and two credits of the same size per voucher.
                const core::Decimal amount =
                    core::Decimal::fromUnits((100000 + (voucher % 977) * 125) * (line % 2 ? -1 : 1));
                details.add({line + 1, voucher + 1, trialBenchAccount(account), party, amount});
            }
        }
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection, QStringLiteral("ANALYZE"));
    }

    bench::BenchDatabase database_;
};

// The ranges of the report's run: TrialBalance takes no sub ledgers, the
// two procedures take all of them.
database::TrialRange trialBenchRange()
{
    return {kTrialFrom, kTrialTo, "__-___-____", "99-999-9999", std::nullopt};
}

database::TrialRange trialBenchSubLedgerRange()
{
    database::TrialRange range = trialBenchRange();
    range.subLedgers = database::TrialRange::SubLedgers{0, 9999999};
    return range;
}

// The bare statement of the same figures, every column of every row read
// by the fastest bare read of the back end.
void trialBenchReadAll(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values)
{
    benchmark::DoNotOptimize(bench::bareRead(connection, sql, values));
}

// The posted lines with their headers in the fastest order: on SQLite the
// headers as stored and each voucher's lines by their index (by the account
// index every line's row and header is a seek at random).
QString trialBareLines(db::Backend backend)
{
    return backend == db::Backend::SQLite
        ? QStringLiteral(" FROM GLTRH h NOT INDEXED CROSS JOIN GLTRD d ON d.DetID = h.DetID")
        : QStringLiteral(" FROM GLTRD d JOIN GLTRH h ON h.DetID = d.DetID");
}

QString trialBareSql(db::Backend backend, const QString& groupedBy)
{
    return QStringLiteral("SELECT %1, SUM(CASE WHEN h.DocDate < ? THEN d.Amount ELSE 0 END) AS Opening,"
                          " SUM(CASE WHEN h.DocDate >= ? AND d.Amount > 0 THEN d.Amount ELSE 0 END) AS Debit,"
                          " SUM(CASE WHEN h.DocDate >= ? AND d.Amount < 0 THEN -d.Amount ELSE 0 END) AS Credit,"
                          " SUM(d.Amount) AS Closing%2 WHERE h.Posted = 1 AND h.DocDate <= ? GROUP BY %1 ORDER BY %1")
        .arg(groupedBy, trialBareLines(backend));
}

void trialReport(benchmark::State& state, db::Backend backend, int lines)
{
    const TrialLedger& ledger = TrialLedger::of(backend, lines);
    const report::ReportDefinition definition =
        report::readReportFile(QCoreApplication::applicationDirPath() + "/reports/GLTrial.rpt");
    int pages = 0;
    for (auto _ : state) {
        report::ReportDocument document(definition);
        document.setParameter("LEVEL", 3);
        document.setParameter("ZB", 1);
        document.setParameter("@FromDate", kTrialFrom.toString("dd/MM/yyyy"));
        document.setParameter("@ToDate", kTrialTo.toString("dd/MM/yyyy"));
        document.setParameter("@FromAccountID", "__-___-____");
        document.setParameter("@ToAccountID", "99-999-9999");
        // The report opens its own connection.
        document.run(ledger.connectionString());
        pages = document.pageCount();
    }
    state.counters["pages"] = pages;
}

void trialSourceOnly(benchmark::State& state, db::Backend backend, int lines)
{
    const TrialLedger& ledger = TrialLedger::of(backend, lines);
    for (auto _ : state)
        ledger.run([](db::Connection& connection) {
            benchmark::DoNotOptimize(database::TrialBalance(connection, 3, 1, trialBenchRange()).size());
        });
}

void trialBareQuery(benchmark::State& state, db::Backend backend, int lines)
{
    const TrialLedger& ledger = TrialLedger::of(backend, lines);
    const QString sql = trialBareSql(backend, "d.AccountID");
    for (auto _ : state)
        ledger.run([&sql](db::Connection& connection) {
            trialBenchReadAll(connection, sql, {kTrialFrom, kTrialFrom, kTrialFrom, kTrialTo});
        });
}

void ledgerAnalysis(benchmark::State& state, db::Backend backend, int lines)
{
    const TrialLedger& ledger = TrialLedger::of(backend, lines);
    for (auto _ : state)
        ledger.run([](db::Connection& connection) {
            benchmark::DoNotOptimize(database::sp_LedgerAnalysis(connection, trialBenchSubLedgerRange()).size());
        });
}

void ledgerAnalysisBareQuery(benchmark::State& state, db::Backend backend, int lines)
{
    const TrialLedger& ledger = TrialLedger::of(backend, lines);
    const QString sql = trialBareSql(backend, "d.AccountID, d.SubAccID");
    for (auto _ : state)
        ledger.run([&sql](db::Connection& connection) {
            trialBenchReadAll(connection, sql, {kTrialFrom, kTrialFrom, kTrialFrom, kTrialTo});
        });
}

void monthlyTrial(benchmark::State& state, db::Backend backend, int lines)
{
    const TrialLedger& ledger = TrialLedger::of(backend, lines);
    for (auto _ : state)
        ledger.run([](db::Connection& connection) {
            benchmark::DoNotOptimize(database::sp_MonthlyTrial(connection, trialBenchSubLedgerRange()).size());
        });
}

// The work sp_MonthlyTrial asks of the database, bare: the lines up to the
// to-date in the sub-ledger range, those before the from-date as one
// opening month, summed per account and month. The sums are made apart
// from their order: PostgreSQL, which cannot tell how few the months are,
// would otherwise sort every line by its case-insensitive code.
void monthlyTrialBareQuery(benchmark::State& state, db::Backend backend, int lines)
{
    const TrialLedger& ledger = TrialLedger::of(backend, lines);
    const db::Dialect& dialect = db::Dialect::of(backend);
    const QString month =
        QStringLiteral("%1 * 12 + %2 - 1").arg(dialect.yearOf("h.DocDate"), dialect.monthOf("h.DocDate"));
    const QString sql =
        QStringLiteral(
            "WITH Moves AS MATERIALIZED (SELECT AccountID, MonthKey,"
            " SUM(CASE WHEN Amount > 0 THEN Amount ELSE 0 END) AS Debit,"
            " SUM(CASE WHEN Amount < 0 THEN -Amount ELSE 0 END) AS Credit, SUM(Amount) AS Amount"
            " FROM (SELECT d.AccountID, CASE WHEN h.DocDate < ? THEN 0 ELSE %1 END AS MonthKey, d.Amount%2"
            " WHERE h.Posted = 1 AND h.DocDate <= ? AND d.SubAccID BETWEEN ? AND ?) Lines"
            " GROUP BY AccountID, MonthKey)"
            " SELECT AccountID, MonthKey, Debit, Credit, Amount FROM Moves ORDER BY AccountID, MonthKey")
            .arg(month, trialBareLines(backend));
    for (auto _ : state)
        ledger.run([&sql](db::Connection& connection) {
            trialBenchReadAll(connection, sql, {kTrialFrom, kTrialTo, 0, 9999999});
        });
}

const bool kTrialBenchRegistered = [] {
    for (const int lines : bench::sizesFromEnvironment("KESTRIX_BENCH_LEDGER_LINES", {100000})) {
        for (const db::Backend backend : bench::backends()) {
            const std::string at = std::string("/") + bench::backendName(backend) + "/" + std::to_string(lines);
            const std::string of = std::string(" (") + bench::backendName(backend) + ", " + std::to_string(lines) + " lines)";
            const auto add = [&](const char* name, auto function) {
                benchmark::RegisterBenchmark((name + at).c_str(), function, backend, lines)->Unit(benchmark::kMillisecond);
            };
            add("TrialReport", trialReport);
            add("TrialBareQuery", trialBareQuery);
            add("TrialSourceOnly", trialSourceOnly);
            add("LedgerAnalysis", ledgerAnalysis);
            add("LedgerAnalysisBareQuery", ledgerAnalysisBareQuery);
            add("MonthlyTrial", monthlyTrial);
            add("MonthlyTrialBareQuery", monthlyTrialBareQuery);
            bench::addComparison({"GLTrial.rpt at LEVEL 3 / its bare GROUP BY" + of, "TrialReport" + at,
                                  "TrialBareQuery" + at, 1.5});
            bench::addComparison({"sp_LedgerAnalysis / its bare GROUP BY" + of, "LedgerAnalysis" + at,
                                  "LedgerAnalysisBareQuery" + at, 1.5});
            bench::addComparison({"sp_MonthlyTrial / its bare GROUP BY" + of, "MonthlyTrial" + at,
                                  "MonthlyTrialBareQuery" + at, 1.5});
        }
    }
    return true;
}();

}  // namespace
