// Voucher entry on a large company: the balance every typed line shows,
// over an account of many lines, against the bare SUM; and a 10-line
// voucher saved into a full GLTRH, against the same save into an empty one
// and against its bare account check and inserts.
// Sizes from KESTRIX_BENCH_VOUCHER_LINES (default 1000000), on SQLite and,
// with the test server configured, on PostgreSQL.
#include "bare_statement.h"
#include "bare_voucher_write.h"
#include "bench_database.h"
#include "comparison.h"

#include "core/date_formats.h"
#include "core/decimal.h"
#include "database/schema_runner.h"
#include "gl/vouchers/voucher_routines.h"
#include "gl/vouchers/voucher_store.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <map>
#include <memory>

namespace {

const QString kAccount = QStringLiteral("10-100-0001");
// Gets no lines from the fill, only the credit side of the vouchers the benchmarks save.
const QString kOther = QStringLiteral("20-100-0001");

// A company database of one size on one back end, built at its first use:
// `rows` voucher lines on one account (and as many headers, all in the
// period the saves number in), or nothing at all for rows 0.
class VoucherBooks {
public:
    // Benchmarks asking for the same back end and size share one database and one connection, so
    // what one commits is there for the next, and none may leave a transaction open.
    static VoucherBooks& of(db::Backend backend, int rows)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<VoucherBooks>> books;
        // True only on the first call, before the entry below is added, so the cleanup is
        // registered once.
        if (books.empty())
            bench::atEnd([] { books.clear(); });
        // A new key starts as a null pointer. If the constructor throws it stays null, and a later
        // call tries to build again.
        auto& made = books[{backend, rows}];
        if (!made)
            made.reset(new VoucherBooks(backend, rows));
        return *made;
    }
    db::Connection& connection() { return connection_; }

private:
    VoucherBooks(db::Backend backend, int rows)
        : database_(backend, QStringLiteral("vouchers%1").arg(rows)), connection_(database_.connectionString())
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        db::execute(connection_, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('BENCH', 1)");
        // Both accounts of the benchmark voucher must be in the chart, since a save checks for
        // them.
        db::execute(connection_, "INSERT INTO GLAMF (AccountID, AccountName) VALUES (?, 'Cash'), (?, 'Bank')",
                    {kAccount, kOther});
        // Rows go in 500 to a statement: 1,500 bound values for the headers and 2,000 for the
        // lines. A million rows take 2,000 runs of each.
        constexpr int kBatch = 500;
        // Only the first count - 1 rows get a comma, so a count of 3 gives "row,row,row" with none
        // trailing.
        const auto batchOf = [](const QString& row, int count) {
            return (row + u',').repeated(count - 1) + row;
        };
        db::Transaction transaction(connection_);
        db::Query headers(connection_, "INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, DbID)"
                                       " VALUES " + batchOf("(?, 'JV', 0, ?, 3, ?, 1)", kBatch));
        db::Query lines(connection_, "INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Narration, Amount)"
                                     " VALUES " + batchOf("(?, ?, ?, 0, 'Bench line', ?)", kBatch));
        std::vector<db::Value> headerValues;
        std::vector<db::Value> lineValues;
        for (int i = 1; i <= rows; ++i) {
            // The id doubles as the document number. The day stays within 1 to 28, valid in March:
            // i = 27 gives the 28th, i = 28 the 1st again.
            for (db::Value v : {db::Value(i), db::Value(i), db::Value(QDate(2026, 3, 1 + i % 28))})
                headerValues.push_back(v);
            // Odd rows are positive and even ones negative, so the sum stays small however many
            // rows there are: rows 1 and 2 hold 100100 and -100200 units, together -100.
            for (db::Value v : {db::Value(i), db::Value(i), db::Value(kAccount),
                                db::Value(core::Decimal::fromUnits((i % 2 ? 1 : -1) * (100000 + (i % 977) * 100)))})
                lineValues.push_back(v);
            if (i % kBatch == 0) {
                // Headers go first, so each batch of lines finds the vouchers it belongs to
                // already written.
                headers.exec(headerValues);
                lines.exec(lineValues);
                headerValues.clear();
                lineValues.clear();
            }
        }
        transaction.commit();
        // Gives PostgreSQL's planner statistics on the freshly loaded tables now, rather than
        // whenever autovacuum gets to them in the middle of a measurement.
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
    }

    // Must stay declared before the connection: members are built in this order and destroyed in
    // reverse, so the connection opens on an existing database and goes before it.
    bench::BenchDatabase database_;
    db::Connection connection_;
};

void accountBalance(benchmark::State& state, db::Backend backend, int rows)
{
    // Fetched ahead of the loop, so building a database of a million rows is not timed.
    db::Connection& connection = VoucherBooks::of(backend, rows).connection();
    for (auto _ : state)
        benchmark::DoNotOptimize(gl::getAccountBalance(kAccount, 0, connection));
}

void bareSum(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = VoucherBooks::of(backend, rows).connection();
    // Asks for the same account and sub-account 0 as accountBalance(), so both add up the same
    // rows.
    bench::BareStatement sum(connection, "SELECT SUM(Amount) FROM GLTRD WHERE AccountID = ? AND SubAccID = ?");
    for (auto _ : state)
        sum.run({kAccount, 0});
}

// Lines alternate between a debit of 125.50 to the first account and a credit of 125.50 to the
// other. Five of each come to 627.50 a side, so the voucher balances.
gl::VoucherDraft tenLines()
{
    gl::VoucherDraft draft;
    // Book JV, config 0 and month 3 are what the fill writes into its headers, so the saves number
    // among those rows. The date below has to lie in the same month.
    draft.period = {"JV", 0, 3, 2026};
    draft.date = QDate(2026, 3, 14);
    draft.user = "bench";
    for (int i = 0; i < 10; ++i) {
        gl::VoucherLine line;
        line.accountId = i % 2 ? kOther : kAccount;
        line.subId = "0";
        line.accountTitle = "Title";
        line.subTitle = "NSL";
        line.narration = QString("Bench voucher line %1").arg(i);
        line.debit = i % 2 ? "0" : "125.50";
        line.credit = i % 2 ? "125.50" : "0";
        draft.lines.push_back(line);
    }
    return draft;
}

void saveVoucher(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = VoucherBooks::of(backend, rows).connection();
    const gl::VoucherDraft draft = tenLines();
    gl::VoucherStore store(connection);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.save(draft).docNo);
}

// The same voucher written bare into the same full table, as a save into a
// shared ledger must (bench::BareVoucherWriter), in one transaction, after
// the check every save makes that its accounts are in the chart.
void bareVoucherSave(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = VoucherBooks::of(backend, rows).connection();
    const gl::VoucherDraft draft = tenLines();
    // The values of each line below must follow this order of columns.
    bench::BareVoucherWriter writer(connection, {"AccountID", "SubAccID", "Narration", "ChequeNo", "Amount"},
                                    int(draft.lines.size()));
    std::vector<std::vector<db::Value>> lines;
    QStringList accountIds;
    for (const gl::VoucherLine& line : draft.lines) {
        // A debit is stored as a positive amount and a credit as a negative one: 125.50 - 0 =
        // 125.50, 0 - 125.50 = -125.50. Text that does not parse counts as zero.
        lines.push_back({line.accountId, 0, line.narration, db::Value(),
                         core::Decimal::parse(line.debit).value_or(core::Decimal())
                             - core::Decimal::parse(line.credit).value_or(core::Decimal())});
        // The check counts chart rows, and an IN list returns an account once however often it is
        // named. So the ids must be distinct: two for these ten lines.
        if (!accountIds.contains(line.accountId))
            accountIds << line.accountId;
    }
    std::vector<db::Value> accounts(accountIds.begin(), accountIds.end());
    const QStringList placeholders(accountIds.size(), "?");
    bench::BareStatement known(connection,
                               "SELECT AccountID FROM GLAMF WHERE AccountID IN (" + placeholders.join(", ") + ")");
    for (auto _ : state) {
        bench::bareExecute(connection, "BEGIN");
        std::size_t found = 0;
        known.run(accounts, [&found](const bench::BareRow&) { ++found; });
        // The transaction is rolled back before leaving, because later benchmarks use the same
        // connection.
        if (found != accounts.size()) {
            bench::bareExecute(connection, "ROLLBACK");
            state.SkipWithError("an account of the voucher is not in the chart");
            break;
        }
        // One reading of the clock gives both the audit time and the system date, so they cannot
        // fall on different sides of midnight.
        const QDateTime now = QDateTime::currentDateTime();
        writer.write({draft.period, draft.date, draft.user, now, core::sysDate(now.date())}, lines);
        bench::bareExecute(connection, "COMMIT");
    }
}

const bool kVoucherEntryRegistered = [] {
    // The empty table is the same at every size: one benchmark a back end.
    for (const db::Backend backend : bench::backends())
        benchmark::RegisterBenchmark((std::string("VoucherSaveEmpty/") + bench::backendName(backend) + "/0").c_str(),
                                     saveVoucher, backend, 0)
            ->Unit(benchmark::kMillisecond);
    for (const int rows : bench::sizesFromEnvironment("KESTRIX_BENCH_VOUCHER_LINES", {1000000})) {
        for (const db::Backend backend : bench::backends()) {
            const std::string on = std::string("/") + bench::backendName(backend);
            // Builds the tail shared by the benchmark names and the comparisons that look them up,
            // such as "/1000000" after the back end's name.
            const std::string at = on + "/" + std::to_string(rows);
            const std::string of = std::string(" (") + bench::backendName(backend) + ", " + std::to_string(rows) + ")";
            const auto add = [&](const std::string& name, auto function, int size) {
                benchmark::RegisterBenchmark(name.c_str(), function, backend, size)->Unit(benchmark::kMillisecond);
            };
            // Benchmarks run in the order registered by default, so the balance and the bare SUM
            // both read the account before this size's saves add lines to it.
            add("AccountBalance" + at, accountBalance, rows);
            add("AccountBareSum" + at, bareSum, rows);
            add("VoucherSave" + at, saveVoucher, rows);
            add("VoucherBareSave" + at, bareVoucherSave, rows);
            bench::addComparison({"account balance / bare SUM" + of, "AccountBalance" + at, "AccountBareSum" + at, 1.2});
            // The name ending in "/0" is the empty-table benchmark registered above, shared by all
            // sizes of this back end.
            bench::addComparison({"10-line voucher into full GLTRH / into an empty one" + of, "VoucherSave" + at,
                                  "VoucherSaveEmpty" + on + "/0", 1.5});
            bench::addComparison({"10-line voucher save / its bare check and inserts" + of, "VoucherSave" + at,
                                  "VoucherBareSave" + at, 1.5});
        }
    }
    return true;
}();

}  // namespace
