// A table of KESTRIX_BENCH_DUMP_ROWS rows (default 1,000,000) dumped to its
// text file, beside a bare dump that writes the same bytes.
#include "bare_read.h"
#include "bare_statement.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "platform/db/connection.h"
#include "platform/db/libpq.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/transaction.h"
#include "shell/transfer/dump/table_dump.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The dump's file, written the bare way: the table's columns known here
// (key, code, NUMERIC, date, remark), each cell's bytes as the back end
// holds them, 64 KB at a time through stdio.
class BareDumpFile {
public:
    explicit BareDumpFile(const QString& path) : file_(std::fopen(QFile::encodeName(path).constData(), "wb"))
    {
        // Throwing here means the destructor does not run, so it never meets a null file.
        if (!file_)
            throw std::runtime_error("the bare dump's file cannot be written");
        // endRow writes out only after a row has taken the buffer to a chunk or beyond, so the
        // buffer can overshoot by part of a row. The extra room absorbs that without a
        // reallocation; a longer row merely makes the string grow.
        bytes_.reserve(kChunk + 4096);
    }
    ~BareDumpFile()
    {
        // Writes what is left since the last full chunk. The file is therefore complete only once
        // this object is gone, and a reader has to wait for that.
        std::fwrite(bytes_.data(), 1, bytes_.size(), file_);
        std::fclose(file_);
    }
    // A copy would write its buffer to the same FILE and close it a second time.
    BareDumpFile(const BareDumpFile&) = delete;
    BareDumpFile& operator=(const BareDumpFile&) = delete;

    void integer(std::int64_t value)
    {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
        // always fits and its error code needs no check.
        char buffer[24];
        bytes_.append(buffer, std::size_t(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer));
    }
    // A NUMERIC's text without its trailing zeros.
    void number(const char* text, std::size_t size)
    {
        // Only a text with a point is trimmed: "12.5000" becomes "12.5" and "7.0000" becomes "7",
        // while "100" keeps its zeros. The point also stops the loop, so it cannot run past the
        // start of the text.
        if (std::char_traits<char>::find(text, size, '.')) {
            while (text[size - 1] == '0')
                --size;
            if (text[size - 1] == '.')
                --size;
        }
        bytes_.append(text, size);
    }
    // Quoted, a comma as a blank; the table's texts are ASCII.
    void quoted(const char* text, std::size_t size)
    {
        // Makes room for the text and both quotes in one step, then fills it through a pointer,
        // which stays valid because the string does not grow again here. "Row 7, of the dump" has
        // 18 characters and takes 20, its comma turned into a second blank.
        const std::size_t at = bytes_.size();
        bytes_.resize(at + size + 2);
        char* to = bytes_.data() + at;
        *to++ = '\'';
        // Collects the bits of all bytes, so one test after the loop finds any byte of 0x80 or
        // above without a branch for each character.
        unsigned char seen = 0;
        for (std::size_t i = 0; i < size; ++i) {
            seen |= static_cast<unsigned char>(text[i]);
            to[i] = text[i] == ',' ? ' ' : text[i];
        }
        to[size] = '\'';
        if (seen >= 0x80)
            throw std::runtime_error("the bare dump takes ASCII texts only");
    }
    // The first line: the columns' names as the back end tells them.
    template <class Name>
    void header(int columns, Name name)
    {
        for (int i = 0; i < columns; ++i) {
            if (i > 0)
                comma();
            bytes_ += name(i);
        }
        bytes_ += "\r\n";
    }
    void comma() { bytes_ += ','; }
    void endRow()
    {
        bytes_ += "\r\n";
        // Checked only at the end of a row, so a write holds whole rows and is usually a little
        // over 64 KB. Clearing keeps the buffer's capacity for the next chunk.
        if (bytes_.size() >= kChunk) {
            std::fwrite(bytes_.data(), 1, bytes_.size(), file_);
            bytes_.clear();
        }
    }

private:
    static constexpr std::size_t kChunk = std::size_t(1) << 16;
    std::FILE* file_;
    std::string bytes_;
};

// Cells are read by position, so the order of the columns in the CREATE TABLE of dumpedTable must
// match the calls here.
void bareSqliteDump(db::Connection& connection, BareDumpFile& out)
{
    sqlite3* database = db::sqliteHandle(connection);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT * FROM DumpRows", -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(database));
    // SQLite owns the text and may reuse it at the next step; quoted copies it into the buffer
    // before that.
    const auto text = [&](int column) {
        out.quoted(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                   std::size_t(sqlite3_column_bytes(statement, column)));
    };
    // The names are known once the statement is prepared, so an empty table still gets its header
    // line.
    out.header(sqlite3_column_count(statement), [&](int column) { return sqlite3_column_name(statement, column); });
    while (sqlite3_step(statement) == SQLITE_ROW) {
        out.integer(sqlite3_column_int64(statement, 0));
        out.comma();
        text(1);
        out.comma();
        out.integer(sqlite3_column_int64(statement, 2));  // the table's quantities are whole
        out.comma();
        text(3);
        out.comma();
        text(4);
        out.endRow();
    }
    sqlite3_finalize(statement);
}

// libpq's single-row mode in a read-only transaction, each cell's text as
// the server sends it; libpq's functions looked up once, as a program
// linked to it calls them.
void barePostgresDump(db::Connection& connection, BareDumpFile& out)
{
    const db::libpq::Functions& pq = db::libpq::functions();
    pg_conn* pg = db::libpq::connectionOf(connection);
    bench::bareExecute(connection, "BEGIN READ ONLY");
    // The last 0 asks for results as text, which number and quoted rely on. Single-row mode has to
    // be chosen right after sending the query, before the first result is fetched.
    if (!pq.sendQueryParams(pg, "SELECT * FROM DumpRows", 0, nullptr, nullptr, nullptr, nullptr, 0)
        || !pq.setSingleRowMode(pg))
        throw std::runtime_error(pq.errorMessage(pg));
    bool named = false;
    // Each row arrives as a result of its own that must be cleared. After the last row comes an
    // empty one with PGRES_TUPLES_OK, then null.
    while (PGresult* result = pq.getResult(pg)) {
        // The first result carries the column names even when the table has no rows, since the
        // closing empty result has them too.
        if (!named) {
            out.header(pq.nfields(result), [&](int column) { return pq.fname(result, column); });
            named = true;
        }
        if (pq.resultStatus(result) == PGRES_SINGLE_TUPLE) {
            const auto text = [&](int column) { return pq.getvalue(result, 0, column); };
            const auto size = [&](int column) { return std::size_t(pq.getlength(result, 0, column)); };
            out.number(text(0), size(0));  // a whole number's text is itself
            out.comma();
            out.quoted(text(1), size(1));
            out.comma();
            // The server sends the column's four decimals, so 996 arrives as "996.0000" and is cut
            // to "996", the same text the SQLite side writes from an integer.
            out.number(text(2), size(2));
            out.comma();
            out.quoted(text(3), size(3));
            out.comma();
            out.quoted(text(4), size(4));
            out.endRow();
        } else if (pq.resultStatus(result) != PGRES_TUPLES_OK) {
            pq.clear(result);
            bench::bareExecute(connection, "ROLLBACK");
            throw std::runtime_error(pq.errorMessage(pg));
        }
        pq.clear(result);
    }
    // Sent only after getResult has returned null, because libpq takes no new command while
    // results of the last one are pending.
    bench::bareExecute(connection, "COMMIT");
}

void bareDump(db::Connection& connection, const QString& path)
{
    // Lives until this function returns, and its destructor writes the last bytes, so callers find
    // a finished file.
    BareDumpFile out(path);
    if (connection.backend() == db::Backend::SQLite)
        bareSqliteDump(connection, out);
    else
        barePostgresDump(connection, out);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("a dump's file cannot be read");
    return file.readAll();
}

// Both sides write the same bytes, or the comparison means nothing.
void checkSameBytes(db::Connection& connection)
{
    // Both files go with this folder when the function ends, whether it returns or throws.
    const QTemporaryDir folder;
    const QString dumped = folder.filePath(QStringLiteral("dump.txt"));
    const QString bare = folder.filePath(QStringLiteral("bare.txt"));
    shell::transfer::table_dump::writeTable(connection, "DumpRows", dumped);
    bareDump(connection, bare);
    if (fileBytes(dumped) != fileBytes(bare))
        throw std::runtime_error("the bare dump's bytes are not the dump's");
}

// One database per back end and size, filled once for the run.
db::Connection& dumpedTable(db::Backend backend, int rows)
{
    // Keyed by back end and row count, so the dump, the bare dump and the bare read of one size
    // share the same table.
    static std::map<std::pair<db::Backend, int>, std::unique_ptr<bench::BenchDatabase>> databases;
    static std::map<std::pair<db::Backend, int>, std::unique_ptr<db::Connection>> connections;
    // The first request for a key creates an empty pointer here, which is filled below. References
    // into a std::map stay valid when other keys are added.
    auto& connection = connections[{backend, rows}];
    if (connection)
        return *connection;
    auto& database = databases[{backend, rows}];
    database = std::make_unique<bench::BenchDatabase>(backend, QStringLiteral("dump"));
    connection = std::make_unique<db::Connection>(database->connectionString());
    connection->open();
    db::execute(*connection, "CREATE TABLE DumpRows (RowID INTEGER PRIMARY KEY, Code TEXT, Qty NUMERIC(19,4),"
                             " DocDate DATE, Remarks TEXT)");
    {
        db::Transaction transaction(*connection);
        bench::BatchInsert inserts(*connection, "DumpRows", {"RowID", "Code", "Qty", "DocDate", "Remarks"});
        // The values repeat with different periods: row 5000 gets RowID 5001, code ITM-0, quantity
        // 15 and the date 255 days after the start. Every remark holds a comma, so the replacement
        // by a blank is part of the byte check.
        const QDate start(2026, 1, 1);
        for (int row = 0; row < rows; ++row)
            inserts.add({row + 1, QStringLiteral("ITM-%1").arg(row % 5000), row % 997, start.addDays(row % 365),
                         QStringLiteral("Row %1, of the dump").arg(row)});
        // Comes before the commit, while the transaction is still open.
        inserts.flush();
        transaction.commit();
    }
    // Runs once per table, before any benchmark on it is timed, so differing output stops the run
    // instead of giving a ratio.
    checkSameBytes(*connection);
    // Connections go first, as each one is open on a database of the other map. The maps are
    // static, so the lambda needs no captures.
    bench::atEnd([] {
        connections.clear();
        databases.clear();
    });
    return *connection;
}

void dumpTable(benchmark::State& state, db::Backend backend, int rows)
{
    // The table, and its filling on first use, is obtained before the timing loop and so is not
    // measured.
    db::Connection& connection = dumpedTable(backend, rows);
    QTemporaryDir folder;
    for (auto _ : state)
        shell::transfer::table_dump::writeTable(connection, "DumpRows", folder.filePath("DumpRows.txt"));
    // Rows over all iterations, from which the library reports rows per second: 10 iterations of
    // 1,000,000 rows count as 10,000,000 items.
    state.SetItemsProcessed(state.iterations() * rows);
}

void bareDumpTable(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = dumpedTable(backend, rows);
    QTemporaryDir folder;
    for (auto _ : state)
        bareDump(connection, folder.filePath("DumpRows.txt"));
    state.SetItemsProcessed(state.iterations() * rows);
}

// Every cell read and nothing written (bench::bareRead): what of the bare
// dump is the read alone.
void readTable(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = dumpedTable(backend, rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::bareRead(connection, "SELECT * FROM DumpRows", {}));
    state.SetItemsProcessed(state.iterations() * rows);
}

// The lambda runs while the program's statics are initialised, so the benchmarks are registered
// before main starts. The constant exists only to trigger it.
const bool kTableDumpRegistered = [] {
    for (const int rows : bench::sizesFromEnvironment("KESTRIX_BENCH_DUMP_ROWS", {1000000})) {
        for (const db::Backend backend : bench::backends()) {
            // This suffix ends the three benchmark names and is reused for the comparison below,
            // which keeps the names identical in both places.
            const std::string at = std::string("/") + bench::backendName(backend) + "/" + std::to_string(rows);
            benchmark::RegisterBenchmark(("DumpTable" + at).c_str(), dumpTable, backend, rows)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BareDumpTable" + at).c_str(), bareDumpTable, backend, rows)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("ReadDumpedTable" + at).c_str(), readTable, backend, rows)
                ->Unit(benchmark::kMillisecond);
            // Pairs the dump with the bare dump only; the read benchmark is registered for its own
            // time and takes no part in a comparison.
            bench::addComparison({"table dump / a bare dump (" + std::string(bench::backendName(backend)) + ", " +
                                      std::to_string(rows) + " rows)",
                                  "DumpTable" + at, "BareDumpTable" + at, 1.5});
        }
    }
    return true;
}();

}  // namespace
