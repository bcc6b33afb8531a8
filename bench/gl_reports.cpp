// The general ledger reports over KESTRIX_BENCH_GL_LINES voucher lines
// (default 1,000,000: 2,000 accounts over three years, vouchers of two
// lines, a tenth unposted; one account takes every hundredth voucher, about
// 5,000 lines; half the accounts carry parties, most of them customers): the
// rows the engine fetches for "GLLedg.rpt" of that one account, posted lines
// only, beside the bare indexed SELECT of the same lines; sp_GLAging of the
// debtors over every account and party beside the bare ordered scan of the
// lines it reads.
#include "bare_read.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"
#include "read_every_cell.h"

#include "database/gl_aging.h"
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

constexpr int kGlAccounts = 2000;
const QDate kGlFirstDay(2024, 1, 1);
constexpr int kGlDays = 1096;
const QString kHeavyAccount = QStringLiteral("10-000-0000");

QString glAccountCode(int n)
{
    return n == 0 ? kHeavyAccount : QStringLiteral("20-%1-%2").arg(n / 100, 3, 10, QChar('0')).arg(n % 100, 4, 10, QChar('0'));
}

// Accounts from 1,000 on carry parties.
int glParty(int account, int voucher)
{
    return account >= 1000 ? 1 + voucher % 40 : 0;
}

// The sub-ledger type of an account with parties: customers, every fifth
// one vendors (which the debtors' ageing leaves out).
int glPartyType(int account)
{
    return account < 1000 ? 0 : account % 5 == 0 ? 1 : 2;
}

class GlLines {
public:
    static GlLines& of(db::Backend backend, int lines)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<GlLines>> tables;
        if (tables.empty())
            bench::atEnd([] { tables.clear(); });
        auto& table = tables[{backend, lines}];
        if (!table)
            table.reset(new GlLines(backend, lines));
        return *table;
    }
    db::Connection& connection() { return connection_; }

private:
    GlLines(db::Backend backend, int lines)
        // A name of each size: two of one name would share one server database.
        : database_(backend, QStringLiteral("glreports%1").arg(lines)), connection_(database_.connectionString())
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        db::Transaction transaction(connection_);
        {
            bench::BatchInsert accounts(connection_, "GLAMF", {"AccountID", "AccountName", "SubLedger", "SLType"});
            bench::BatchInsert parties(connection_, "GLAMFSL", {"AccountID", "SubAccID", "SubAccName"});
            for (int n = 0; n < kGlAccounts; ++n) {
                accounts.add({glAccountCode(n), QStringLiteral("Account %1").arg(n), n >= 1000 ? 1 : 0, glPartyType(n)});
                for (int p = 1; n >= 1000 && p <= 40; ++p)
                    parties.add({glAccountCode(n), p, QStringLiteral("Party %1 of %2").arg(p).arg(n)});
            }
            db::execute(connection_, "INSERT INTO GLBOOKS (BookID, BookName) VALUES ('JV', 'General Ledger')");
            bench::BatchInsert headers(connection_, "GLTRH", {"DetID", "BookID", "DocNo", "DocMonth", "DocDate", "Posted"});
            bench::BatchInsert details(connection_, "GLTRD",
                                       {"DetailID", "DetID", "AccountID", "SubAccID", "Narration", "Amount"});
            const int vouchers = lines / 2;
            for (int v = 0; v < vouchers; ++v) {
                const QDate date = kGlFirstDay.addDays(std::int64_t(v) * kGlDays / vouchers);
                headers.add({v + 1, "JV", v + 1, date.month(), date, v % 10 == 9 ? 0 : 1});
                const int first = v % 100 == 0 ? 0 : 1 + (v * 7919) % (kGlAccounts - 1);
                const int second = 1 + (v * 104729 + 13) % (kGlAccounts - 1);
                const core::Decimal amount = core::Decimal::fromUnits(std::int64_t(1 + v % 99991) * 100);
                details.add({2 * v + 1, v + 1, glAccountCode(first), glParty(first, v), "Sale", amount});
                details.add({2 * v + 2, v + 1, glAccountCode(second), glParty(second, v), "Sale", -amount});
            }
        }
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
};

// The statement and values the engine runs for the ledger of the heavy
// account, as the dialog prints it: posted lines only.
std::pair<QString, std::vector<db::Value>> glLedgerStatement(db::Connection& connection)
{
    report::ReportDocument document(
        report::readReportFile(QCoreApplication::applicationDirPath() + "/reports/GLLedg.rpt"));
    document.setParameter("FROMDATE", "01/01/2026");
    document.setParameter("TODATE", "12/31/2026");
    document.setParameter("FROMACCID", kHeavyAccount);
    document.setParameter("TOACCID", kHeavyAccount);
    document.setParameter("FROMSUBACCID", 0);
    document.setParameter("TOSUBACCID", 99999);
    document.setSelectionFormula(document.definition().selectionFormula + " And {GLTRV.Posted}=true");
    document.run(connection);
    return {document.statement(), document.statementValues()};
}

// Read as the report's row source reads it: a statement made for the run,
// so PostgreSQL plans it with its values. A statement kept and run again
// gets PostgreSQL's generic plan after a few runs, which takes the range of
// sub accounts for a tiny share of the lines and then probes the chart
// of accounts once a line (twice the time of the plan the report gets).
void glLedgerEngineRows(benchmark::State& state, db::Backend backend, int lines)
{
    db::Connection& connection = GlLines::of(backend, lines).connection();
    const auto [sql, values] = glLedgerStatement(connection);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::readAsTheReportReads(connection, sql, values));
}

void glLedgerBareSelect(benchmark::State& state, db::Backend backend, int lines)
{
    db::Connection& connection = GlLines::of(backend, lines).connection();
    const QString sql =
        "SELECT d.AccountID, a.AccountName, d.SubAccID, h.DocDate, h.BookID, h.DocNo, d.Narration, d.Amount,"
        " d.DetailID FROM GLTRD d JOIN GLTRH h ON h.DetID = d.DetID LEFT JOIN GLAMF a ON a.AccountID = d.AccountID"
        " WHERE d.AccountID = ? AND h.Posted = 1 AND h.DocDate <= ? ORDER BY h.DocDate, h.DocNo, d.DetailID";
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::bareRead(connection, sql, {kHeavyAccount, QDate(2026, 12, 31)}));
}

database::AgingRequest glEveryParty()
{
    database::AgingRequest request;
    request.asOfDate = QDate(2026, 12, 31);
    request.fromAccount = "00-000-0000";
    request.toAccount = "99-999-9999";
    request.fromSubAccount = 0;
    request.toSubAccount = 9999999;
    request.bounds = {15, 30, 45, 60};
    return request;
}

void glAging(benchmark::State& state, db::Backend backend, int lines)
{
    db::Connection& connection = GlLines::of(backend, lines).connection();
    std::size_t parties = 0;
    for (auto _ : state)
        parties = database::sp_GLAging(connection, glEveryParty()).size();
    state.counters["parties"] = double(parties);
}

// The cheapest read that yields the ageing's figures: the posted lines of
// the debtors' accounts, party by party and oldest first, by the bare read.
// The ranges take every account and party, so it binds none.
const QString kAgingBareLines = QStringLiteral(
    "SELECT d.AccountID, d.SubAccID, h.DocDate, d.Amount FROM GLTRD d JOIN GLTRH h ON h.DetID = d.DetID"
    " JOIN GLAMF a ON a.AccountID = d.AccountID"
    " WHERE h.Posted = 1 AND h.DocDate <= ? AND a.SubLedger = 1 AND a.SLType IN (2, 3)"
    " ORDER BY d.AccountID, d.SubAccID, h.DocDate");

// The bare lines give every party's balance that the ageing shows, and no
// other, or the comparison means nothing.
void checkAgingBareLines(db::Connection& connection)
{
    const database::AgingRequest request = glEveryParty();
    std::map<std::pair<QString, std::int64_t>, core::Decimal> balances;
    db::Query lines(connection, kAgingBareLines);
    lines.exec({request.asOfDate});
    while (lines.next())
        balances[{lines.text(0), lines.integer(1)}] += lines.decimal(3);
    std::erase_if(balances, [](const auto& party) { return party.second.isNegative() || party.second.isZero(); });
    const auto rows = database::sp_GLAging(connection, request);
    bool same = !rows.empty() && rows.size() == balances.size();
    for (const database::AgingRow& row : rows) {
        const auto party = balances.find({row.accountId, row.subAccountId});
        same = same && party != balances.end() && party->second == row.balance;
    }
    if (!same)
        throw std::runtime_error("the bare lines miss a party's balance");
}

void glAgingBareScan(benchmark::State& state, db::Backend backend, int lines)
{
    db::Connection& connection = GlLines::of(backend, lines).connection();
    // Once a back end and size: the function runs again for every repetition.
    static std::set<std::pair<db::Backend, int>> checked;
    if (checked.insert({backend, lines}).second)
        checkAgingBareLines(connection);
    const QDate asOf = glEveryParty().asOfDate;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::bareRead(connection, kAgingBareLines, {asOf}));
}

[[maybe_unused]] const bool kGlReportsRegistered = [] {
    for (const int lines : bench::sizesFromEnvironment("KESTRIX_BENCH_GL_LINES", {1000000})) {
        for (const db::Backend backend : bench::backends()) {
            const std::string at = std::string("/") + bench::backendName(backend) + "/" + std::to_string(lines);
            const std::string of = std::string(" (") + bench::backendName(backend) + ", " + std::to_string(lines) + " lines)";
            const auto add = [&](const char* name, auto function) {
                benchmark::RegisterBenchmark((name + at).c_str(), function, backend, lines)->Unit(benchmark::kMillisecond);
            };
            add("GlLedgerEngineRows", glLedgerEngineRows);
            add("GlLedgerBareSelect", glLedgerBareSelect);
            add("GlAging", glAging);
            add("GlAgingBareScan", glAgingBareScan);
            bench::addComparison({"GLLedg.rpt rows of one account / bare indexed SELECT" + of, "GlLedgerEngineRows" + at,
                                  "GlLedgerBareSelect" + at, 1.5});
            bench::addComparison({"sp_GLAging, every party / bare scan of its lines" + of, "GlAging" + at,
                                  "GlAgingBareScan" + at, 2.0});
        }
    }
    return true;
}();

}  // namespace
