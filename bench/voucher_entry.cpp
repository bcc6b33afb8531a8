// Voucher entry on a large company: the balance every typed line shows,
// over an account of many lines, against the bare SUM; and a 10-line
// voucher saved into a full GLTRH, against the same save into an empty one
// and against its bare inserts.
// Sizes from KESTRIX_BENCH_VOUCHER_LINES (default 1000000), on SQLite and,
// with the test server configured, on PostgreSQL.
#include "bare_statement.h"
#include "bench_database.h"
#include "comparison.h"

#include "core/date_formats.h"
#include "core/decimal.h"
#include "database/gl_new_doc_no.h"
#include "database/schema_runner.h"
#include "database/voucher_ids.h"
#include "gl/vouchers/voucher_routines.h"
#include "gl/vouchers/voucher_store.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QDateTime>

#include <map>
#include <memory>

namespace {

const QString kAccount = QStringLiteral("10-100-0001");
const QString kOther = QStringLiteral("20-100-0001");

// A company database of one size on one back end, built at its first use:
// `rows` voucher lines on one account (and as many headers, all in the
// period the saves number in), or nothing at all for rows 0.
class VoucherBooks {
public:
    static VoucherBooks& of(db::Backend backend, int rows)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<VoucherBooks>> books;
        if (books.empty())
            bench::atEnd([] { books.clear(); });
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
        db::execute(connection_, "INSERT INTO GLAMF (AccountID, AccountName) VALUES (?, 'Cash'), (?, 'Bank')",
                    {kAccount, kOther});
        constexpr int kBatch = 500;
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
            for (db::Value v : {db::Value(i), db::Value(i), db::Value(QDate(2026, 3, 1 + i % 28))})
                headerValues.push_back(v);
            for (db::Value v : {db::Value(i), db::Value(i), db::Value(kAccount),
                                db::Value(core::Decimal::fromUnits((i % 2 ? 1 : -1) * (100000 + (i % 977) * 100)))})
                lineValues.push_back(v);
            if (i % kBatch == 0) {
                headers.exec(headerValues);
                lines.exec(lineValues);
                headerValues.clear();
                lineValues.clear();
            }
        }
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
};

void accountBalance(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = VoucherBooks::of(backend, rows).connection();
    for (auto _ : state)
        benchmark::DoNotOptimize(gl::getAccountBalance(kAccount, 0, connection));
}

void bareSum(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = VoucherBooks::of(backend, rows).connection();
    bench::BareStatement sum(connection, "SELECT SUM(Amount) FROM GLTRD WHERE AccountID = ? AND SubAccID = ?");
    for (auto _ : state)
        sum.run({kAccount, 0});
}

gl::VoucherDraft tenLines()
{
    gl::VoucherDraft draft;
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

// The ids a bare voucher takes as every save must, from the company's
// counter rows (header and lines raised by one statement, the database id
// for the stamp read with them); on PostgreSQL the same statement takes the
// period's numbering lock, without which two saves could read one number.
class BareVoucherIds {
public:
    BareVoucherIds(db::Connection& connection, const database::VoucherPeriod& period)
        : raise_(connection, raiseSql(connection.backend())),
          lockKey_(static_cast<long long>(database::voucherNumberLockKey(connection, period))),
          backend_(connection.backend())
    {
        // The counter rows are made by the first save; made here outside
        // the clock when the bare side runs first.
        db::Transaction transaction(connection);
        database::takeNewVoucherIds(connection, 1);
        transaction.commit();
    }

    database::NewVoucherIds take(int lines)
    {
        database::NewVoucherIds ids;
        const auto read = [&](const bench::BareRow& row) {
            ids.dbId = static_cast<std::int32_t>(row.number(2));
            const auto last = static_cast<std::int64_t>(row.number(1));
            if (row.bytes(0) == "DetID")
                ids.header = last;
            else
                ids.firstLine = last - lines + 1;
        };
        if (backend_ == db::Backend::PostgreSQL)
            raise_.run({lines, lockKey_}, read);
        else
            raise_.run({lines}, read);
        return ids;
    }

private:
    static QString raiseSql(db::Backend backend)
    {
        const QString raise =
            "UPDATE GLVoucherIds SET LastID = LastID + CASE WHEN IdName = 'DetID' THEN 1 ELSE ? END"
            " WHERE IdName IN ('DetID', 'DetailID') AND DbID = (SELECT DbID FROM GLSetup LIMIT 1)"
            " RETURNING IdName, LastID, DbID";
        if (backend != db::Backend::PostgreSQL)
            return raise;
        return "WITH raised AS (" + raise + ") SELECT r.IdName, r.LastID, r.DbID FROM raised r,"
                                            " (SELECT pg_advisory_xact_lock(?)) l";
    }

    bench::BareStatement raise_;
    long long lockKey_;
    db::Backend backend_;
};

// The same voucher written bare into the same full table on the connection's
// own handle: one transaction, its ids taken from the counter rows, the
// header numbered highest plus one in its period (read by the number index)
// by its own insert, the ten lines in one multi-row insert.
void bareVoucherSave(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = VoucherBooks::of(backend, rows).connection();
    const gl::VoucherDraft draft = tenLines();
    BareVoucherIds voucherIds(connection, draft.period);
    bench::BareStatement header(
        connection, QStringLiteral("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, Posted,"
                                   " SysDate, AuditUser, AuditTime, DbID) VALUES (?, 'JV', 0, (SELECT"
                                   " COALESCE(MAX(DocNo), 0) + 1 FROM GLTRH WHERE BookID = 'JV' AND ConfigID = 0"
                                   " AND DocMonth = 3 AND %1 = 2026), 3, ?, 0, ?, ?, ?, ?)")
                        .arg(connection.dialect().yearOf("DocDate")));
    bench::BareInsert lines(connection, "GLTRD",
                            {"DetailID", "DetID", "AccountID", "SubAccID", "Narration", "ChequeNo", "Amount"},
                            int(draft.lines.size()));
    std::vector<core::Decimal> amounts;
    for (const gl::VoucherLine& line : draft.lines)
        amounts.push_back(core::Decimal::parse(line.debit).value_or(core::Decimal())
                          - core::Decimal::parse(line.credit).value_or(core::Decimal()));
    const int lineCount = int(draft.lines.size());
    for (auto _ : state) {
        bench::bareExecute(connection, "BEGIN");
        const database::NewVoucherIds ids = voucherIds.take(lineCount);
        const QDateTime now = QDateTime::currentDateTime();
        header.run({static_cast<long long>(ids.header), draft.date, core::sysDate(now.date()), draft.user, now,
                    ids.dbId});
        std::int64_t detailId = ids.firstLine;
        for (int i = 0; i < lineCount; ++i)
            lines.add({static_cast<long long>(detailId++), static_cast<long long>(ids.header),
                       draft.lines[i].accountId, 0, draft.lines[i].narration, db::Value(), amounts[i]});
        lines.flush();
        bench::bareExecute(connection, "COMMIT");
    }
}

const bool kVoucherEntryRegistered = [] {
    for (const int rows : bench::sizesFromEnvironment("KESTRIX_BENCH_VOUCHER_LINES", {1000000})) {
        for (const db::Backend backend : bench::backends()) {
            const std::string on = std::string("/") + bench::backendName(backend);
            const std::string at = on + "/" + std::to_string(rows);
            const std::string of = std::string(" (") + bench::backendName(backend) + ", " + std::to_string(rows) + ")";
            const auto add = [&](const std::string& name, auto function, int size) {
                benchmark::RegisterBenchmark(name.c_str(), function, backend, size)->Unit(benchmark::kMillisecond);
            };
            add("AccountBalance" + at, accountBalance, rows);
            add("AccountBareSum" + at, bareSum, rows);
            add("VoucherSave" + at, saveVoucher, rows);
            add("VoucherSaveEmpty" + on + "/0", saveVoucher, 0);
            add("VoucherBareSave" + at, bareVoucherSave, rows);
            bench::addComparison({"account balance / bare SUM" + of, "AccountBalance" + at, "AccountBareSum" + at, 1.2});
            bench::addComparison({"10-line voucher into full GLTRH / into an empty one" + of, "VoucherSave" + at,
                                  "VoucherSaveEmpty" + on + "/0", 1.5});
            bench::addComparison({"10-line voucher save / its bare inserts" + of, "VoucherSave" + at,
                                  "VoucherBareSave" + at, 1.5});
        }
    }
    return true;
}();

}  // namespace
