// Inserting many rows in one transaction through db::Query, against the same
// work written straight on the SQLite C API; on PostgreSQL (with the test
// server configured) against libpq alone.
#include "bare_statement.h"
#include "bench_database.h"
#include "comparison.h"

#include "core/decimal.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <charconv>
#include <memory>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;

// On SQLite an INTEGER PRIMARY KEY is the table's own rowid, so the key needs no second index, and
// rows inserted by rising id go to the end of the table.
const char* const kCreateTable =
    "CREATE TABLE BenchRows (RowID INTEGER PRIMARY KEY, Code TEXT, Name TEXT, LocID INTEGER,"
    " Qty NUMERIC(19,4), Price NUMERIC(19,4), Amount NUMERIC(19,4), DocDate DATE, Posted INTEGER,"
    " Remarks TEXT)";
// The placeholders follow SampleRow's fields in order; each of the inserting functions binds by
// that position.
const char* const kInsert =
    "INSERT INTO BenchRows (RowID, Code, Name, LocID, Qty, Price, Amount, DocDate, Posted, Remarks)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// One row as the suite holds it; both sides insert these.
struct SampleRow {
    std::int64_t id;
    QString code;
    QString name;
    std::int64_t locId;
    core::Decimal qty;
    core::Decimal price;
    core::Decimal amount;
    QDate date;
    bool posted;
    QString remarks;
};

// Built at the first call and kept for the run. The values depend on the index alone, so every run
// inserts the same rows.
const std::vector<SampleRow>& sampleRows()
{
    static const std::vector<SampleRow> rows = [] {
        std::vector<SampleRow> made;
        made.reserve(kRows);
        const QDate start(2026, 1, 1);
        for (int i = 0; i < kRows; ++i) {
            // The remainders are taken before the multiplications: row 1 has 10000 + 1 * 2500 =
            // 12500 units, which is 1.2500. As 997 and 1013 share no factor, a pair of quantity
            // and price would repeat only after 1,009,961 rows, more than are made.
            const core::Decimal qty = core::Decimal::fromUnits(10000 + i % 997 * 2500);
            const core::Decimal price = core::Decimal::fromUnits(1234567 + i % 1013 * 37);
            // Index 42 gives id 43 and code ITM-00042. Each of the 5000 codes occurs 20 times, and
            // the dates run through the 365 days of 2026.
            made.push_back({i + 1, QString("ITM-%1").arg(i % 5000, 5, 10, QChar('0')),
                            QString("Sample item %1").arg(i), 1 + i % 7, qty, price, qty * price,
                            start.addDays(i % 365), i % 2 == 0, QString("Row %1 of the bench").arg(i)});
        }
        return made;
    }();
    return rows;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Preparing the query and committing both happen in here, so the callers' clocks include them.
void insertThroughDbQuery(db::Connection& connection)
{
    db::Transaction transaction(connection);
    db::Query insert(connection, kInsert);
    for (const SampleRow& row : sampleRows())
        insert.exec({row.id, row.code, row.name, row.locId, row.qty, row.price, row.amount, row.date, row.posted,
                     row.remarks});
    transaction.commit();
}

void BM_InsertRowsDbQuery(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration gets a new folder and file, so the table starts empty. The folder is
        // declared before the connection and thus outlives it: the file is closed before it is
        // deleted.
        QTemporaryDir folder;
        db::Connection connection(db::ConnectionString::sqlite(folder.filePath("bench.db")));
        connection.open();
        db::execute(connection, kCreateTable);

        const auto start = Clock::now();
        insertThroughDbQuery(connection);
        state.SetIterationTime(secondsSince(start));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The server's database, one for the run; each run fills a new table.
db::Connection& serverConnection()
{
    static std::unique_ptr<bench::BenchDatabase> database;
    static std::unique_ptr<db::Connection> connection;
    if (!connection) {
        database = std::make_unique<bench::BenchDatabase>(db::Backend::PostgreSQL, QStringLiteral("bulk"));
        connection = std::make_unique<db::Connection>(database->connectionString());
        connection->open();
        // The connection is let go before its database, whose destructor drops it on the server.
        // The lambda needs no captures because both are statics.
        bench::atEnd([] {
            connection.reset();
            database.reset();
        });
    }
    // The sample ids are the same in every run and would collide with the primary key of rows left
    // by the run before.
    db::execute(*connection, "DROP TABLE IF EXISTS BenchRows");
    db::execute(*connection, kCreateTable);
    return *connection;
}

void insertRowsPostgres(benchmark::State& state)
{
    for (auto _ : state) {
        // Fetched before the clock starts, so making the table, and on the first call the
        // database, is not timed.
        db::Connection& connection = serverConnection();
        const auto start = Clock::now();
        insertThroughDbQuery(connection);
        state.SetIterationTime(secondsSince(start));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same rows by one statement prepared on the connection's own handle
// (PQprepare, then PQexecPrepared a row), the values bound as db::Query
// binds them, in one transaction.
void insertRowsBarePostgres(benchmark::State& state)
{
    for (auto _ : state) {
        db::Connection& connection = serverConnection();
        const auto start = Clock::now();
        bench::bareExecute(connection, "BEGIN");
        // Prepared inside the transaction and the clock, as the query is in insertThroughDbQuery.
        bench::BareStatement insert(connection, kInsert);
        for (const SampleRow& row : sampleRows())
            insert.run({row.id, row.code, row.name, row.locId, row.qty, row.price, row.amount, row.date, row.posted,
                        row.remarks});
        bench::bareExecute(connection, "COMMIT");
        state.SetIterationTime(secondsSince(start));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The texts the db layer stores on SQLite, written the plain C way:
// "-1234.5000" and "2026-01-31". Each returns the end of the text.
char* digits(char* out, std::int64_t value, int width)
{
    // Fills from the right and pads with zeros: value 45 at width 4 becomes "0045". The value must
    // not be negative, and digits beyond the width are lost.
    for (int at = width - 1; at >= 0; --at, value /= 10)
        out[at] = char('0' + value % 10);
    return out + width;
}

// Minus 12345000 units become "-", then "1234" from the division, "." and "5000" from the
// remainder. The sign is taken off first because a negative remainder would give wrong characters
// in digits. No terminating zero is written; callers use the returned end as the length.
char* decimalText(core::Decimal value, char* out)
{
    std::int64_t units = value.units();
    if (units < 0) {
        *out++ = '-';
        units = -units;
    }
    out = std::to_chars(out, out + 20, units / core::Decimal::kScale).ptr;
    *out++ = '.';
    return digits(out, units % core::Decimal::kScale, core::Decimal::kPlaces);
}

// Ten characters without a terminating zero, for years of up to four digits.
char* dateText(const QDate& date, char* out)
{
    out = digits(out, date.year(), 4);
    *out++ = '-';
    out = digits(out, date.month(), 2);
    *out++ = '-';
    return digits(out, date.day(), 2);
}

// Owns one SQLite handle, used without the db layer. Errors are thrown with SQLite's own message,
// and the destructor closes the handle.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& file)
    {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail();
        // The pragmas db::Connection sets at every open.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA foreign_keys=ON");
        exec("PRAGMA busy_timeout=1800000");
    }
    ~RawDatabase() { sqlite3_close_v2(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void exec(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

    // The caller must open the transaction: without one, SQLite would commit after each row.
    void insertAll(const std::vector<SampleRow>& rows)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, kInsert, -1, &statement, nullptr) != SQLITE_OK)
            fail();
        // Texts as UTF-8, the file's own encoding (bound as UTF-16 they are
        // translated again). One buffer per column: SQLite reads them at the
        // step.
        QByteArray texts[3];
        // `column` counts from 1 as SQLite does, `buffer` from 0. SQLITE_STATIC makes SQLite keep
        // the pointer instead of a copy, so two texts of one row must not share a buffer.
        const auto text = [statement, &texts](int column, int buffer, const QString& value) {
            QByteArray& out = texts[buffer];
            bench::toUtf8(value, out);
            sqlite3_bind_text(statement, column, out.constData(), int(out.size()), SQLITE_STATIC);
        };
        // Declared outside the loop because the bound pointers must still hold at the step. The
        // longest decimal, a sign, 19 digits, a point and the places, fits in 32.
        char qty[32], price[32], amount[32], date[16];
        const auto ascii = [statement](int column, const char* begin, const char* end) {
            sqlite3_bind_text(statement, column, begin, int(end - begin), SQLITE_STATIC);
        };
        for (const SampleRow& row : rows) {
            sqlite3_bind_int64(statement, 1, row.id);
            text(2, 0, row.code);
            text(3, 1, row.name);
            sqlite3_bind_int64(statement, 4, row.locId);
            // The text is written into the buffer while the arguments are evaluated, so it is
            // complete before it is bound.
            ascii(5, qty, decimalText(row.qty, qty));
            ascii(6, price, decimalText(row.price, price));
            ascii(7, amount, decimalText(row.amount, amount));
            ascii(8, date, dateText(row.date, date));
            sqlite3_bind_int64(statement, 9, row.posted ? 1 : 0);
            text(10, 2, row.remarks);
            // An insert returns no rows, so one step ends it with SQLITE_DONE. The statement is
            // finalized before fail throws, since nothing later would do it.
            if (sqlite3_step(statement) != SQLITE_DONE) {
                sqlite3_finalize(statement);
                fail();
            }
            // SQLite refuses new bindings on a stepped statement until it is reset.
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    }

private:
    [[noreturn]] void fail() const { throw std::runtime_error(sqlite3_errmsg(db_)); }

    sqlite3* db_ = nullptr;
};

void BM_InsertRowsRawSqlite(benchmark::State& state)
{
    // Fetched ahead of the loop, so making the rows stays outside the clock.
    const std::vector<SampleRow>& rows = sampleRows();
    for (auto _ : state) {
        QTemporaryDir folder;
        RawDatabase database(folder.filePath("bench.db").toStdString());
        database.exec(kCreateTable);

        const auto start = Clock::now();
        // IMMEDIATE takes the write lock at once instead of at the first insert. The commit is
        // inside the clock, as on the other side.
        database.exec("BEGIN IMMEDIATE");
        database.insertAll(rows);
        database.exec("COMMIT");
        state.SetIterationTime(secondsSince(start));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

// The time set by hand counts, so opening the file and creating the table stay out of the result.
BENCHMARK(BM_InsertRowsDbQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InsertRowsRawSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The flag exists so that its initialiser registers the comparison before main; the names must
// match those of the benchmarks above.
[[maybe_unused]] static const bool kCompared = bench::addComparison(
    {"db::Query / raw SQLite", "BM_InsertRowsDbQuery", "BM_InsertRowsRawSqlite", 1.5});

// Whether the server is there is known only at run time, so these two are registered by call
// instead of by macro. With SQLite alone backends() has one entry and nothing is registered.
[[maybe_unused]] static const bool kBulkInsertServerCompared = [] {
    if (bench::backends().size() < 2)
        return false;
    benchmark::RegisterBenchmark("InsertRowsDbQuery/PostgreSQL", insertRowsPostgres)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("InsertRowsBare/PostgreSQL", insertRowsBarePostgres)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    return bench::addComparison({"db::Query / bare libpq (PostgreSQL)", "InsertRowsDbQuery/PostgreSQL",
                                 "InsertRowsBare/PostgreSQL", 1.5});
}();
