/*
 * Runs prepared statements straight through sqlite3 and libpq, with one row interface over both. A
 * BareStatement is prepared once in its constructor and then run or read many times with fresh
 * values, the backend chosen by whether its SQLite handle is set. BareInsert gathers rows and
 * writes them through such statements, one kept for each row count it meets. The last two
 * functions build an item's stock query and its values, which must agree in number and order.
 * Failures of the database calls that are checked are thrown as std::runtime_error with the
 * library's message.
 */
#include "bare_statement.h"

#include "platform/db/libpq.h"
#include "platform/db/pg_parameters.h"
#include "platform/db/placeholders.h"
#include "platform/db/sqlite_handle.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace bench {

namespace {

// A view of the row the statement stands on, not a copy: it shows the new row after each step, so
// one object serves a whole run. A NULL reads as 0 by number and as an empty text.
class SqliteRow final : public BareRow {
public:
    explicit SqliteRow(sqlite3_stmt* statement) : statement_(statement) {}
    bool isNull(int column) const override { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    double number(int column) const override { return sqlite3_column_double(statement_, column); }
    QString text(int column) const override
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)),
                                 sqlite3_column_bytes(statement_, column));
    }
    std::string_view bytes(int column) const override
    {
        // The text is fetched before its length, since the fetch may convert the cell and the
        // length is that of the converted form. The view points into SQLite's memory and ends with
        // the next step or reset.
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return {text, std::size_t(sqlite3_column_bytes(statement_, column))};
    }

private:
    sqlite3_stmt* statement_;
};

// Borrows the result, which runPostgres clears after its last row, so neither the row nor a view
// from bytes may be kept beyond the callback. Cells are in text format, hence the strtod in
// number.
class PostgresRow final : public BareRow {
public:
    PostgresRow(const PGresult* result, int row) : result_(result), row_(row) {}
    bool isNull(int column) const override { return PQgetisnull(result_, row_, column); }
    double number(int column) const override { return std::strtod(PQgetvalue(result_, row_, column), nullptr); }
    QString text(int column) const override { return QString::fromUtf8(PQgetvalue(result_, row_, column)); }
    std::string_view bytes(int column) const override
    {
        return {PQgetvalue(result_, row_, column), std::size_t(PQgetlength(result_, row_, column))};
    }

private:
    const PGresult* result_;
    int row_;
};

// Numbers the PostgreSQL statement names, which must differ within a session: two live statements
// of one name would make the second PQprepare fail.
int statementCount = 0;

}  // namespace

// Reads each cell by its stored type, so that no number is turned into text, and counts those not
// null: a row of 7, NULL and 'A' gives 2. DoNotOptimize keeps the compiler from dropping reads
// whose values go unused.
int readSqliteCells(sqlite3_stmt* statement, int columns)
{
    int cells = 0;
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(statement, i)) {
        case SQLITE_NULL:
            continue;
        case SQLITE_INTEGER:
            benchmark::DoNotOptimize(sqlite3_column_int64(statement, i));
            break;
        case SQLITE_FLOAT:
            benchmark::DoNotOptimize(sqlite3_column_double(statement, i));
            break;
        default:
            benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
            benchmark::DoNotOptimize(sqlite3_column_bytes(statement, i));
            break;
        }
        ++cells;
    }
    return cells;
}

// Fills the caller's buffer in place, one byte for each UTF-16 unit, which holds for ASCII alone:
// "AB12" takes 4 bytes. The first unit from 0x80 up discards that work and has Qt convert the
// whole text, as "é" needs 2 bytes.
void toUtf8(const QString& text, QByteArray& utf8)
{
    utf8.resize(text.size());
    char* out = utf8.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) {
            utf8 = text.toUtf8();
            return;
        }
        out[i] = char(c);
    }
}

// Parameters count from 1. Integers and flags are bound as integers; whatever is neither these nor
// null goes as text, by way of its SQLite variant when it is not a string already.
void bindSqlite(sqlite3_stmt* statement, int column, const db::Value& value, QByteArray& text)
{
    if (value.isNull())
        sqlite3_bind_null(statement, column);
    else if (const auto* number = std::get_if<std::int64_t>(&value.data()))
        sqlite3_bind_int64(statement, column, *number);
    else if (const auto* flag = std::get_if<bool>(&value.data()))
        sqlite3_bind_int64(statement, column, *flag ? 1 : 0);
    else {
        const auto* string = std::get_if<QString>(&value.data());
        toUtf8(string ? *string : value.toVariant(db::Backend::SQLite).toString(), text);
        // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the buffer must stay
        // unchanged until the parameter is bound again or the statement finalized. An empty string
        // is bound as empty text, not as NULL.
        sqlite3_bind_text(statement, column, text.constData(), int(text.size()), SQLITE_STATIC);
    }
}

void bareExecute(db::Connection& connection, const char* sql)
{
    if (connection.backend() == db::Backend::SQLite) {
        sqlite3* database = db::sqliteHandle(connection);
        if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(database));
        return;
    }
    pg_conn* pg = db::libpq::connectionOf(connection);
    PGresult* result = PQexec(pg, sql);
    // Only a command without a result set passes here; a SELECT would return PGRES_TUPLES_OK and
    // throw. The message belongs to the connection, so it outlives the cleared result.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!ok)
        throw std::runtime_error(PQerrorMessage(pg));
}

BareStatement::BareStatement(db::Connection& connection, const QString& sql) : connection_(connection)
{
    if (connection.backend() == db::Backend::SQLite) {
        sqlite3* database = db::sqliteHandle(connection);
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(database, text.constData(), int(text.size()), &sqlite_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(database));
        return;
    }
    pg_ = db::libpq::connectionOf(connection);
    if (!pg_)
        throw std::runtime_error("no PostgreSQL connection");
    name_ = "bare_statement_" + QByteArray::number(++statementCount);
    const QByteArray text = db::numberedPlaceholders(sql).toUtf8();
    // No parameter types are given: the server infers them from where each placeholder stands.
    PGresult* prepared = PQprepare(pg_, name_.constData(), text.constData(), 0, nullptr);
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    PQclear(prepared);
    if (!ok)
        throw std::runtime_error(PQerrorMessage(pg_));
}

// The connection is held by reference and must outlive the statement. A closed PostgreSQL session
// has dropped its prepared statements already, so nothing is sent to it.
BareStatement::~BareStatement()
{
    if (sqlite_)
        sqlite3_finalize(sqlite_);
    else if (pg_ && connection_.isOpen())
        bareExecute(connection_, ("DEALLOCATE " + name_).constData());
}

void BareStatement::run(const std::vector<db::Value>& values, const std::function<void(const BareRow&)>& row)
{
    if (sqlite_)
        runSqlite(values, row);
    else
        runPostgres(values, row);
}

void BareStatement::runSqlite(const std::vector<db::Value>& values, const std::function<void(const BareRow&)>& row)
{
    // SQLite refuses to bind to a statement that was stepped and not reset since, and run leaves
    // it at its end without a reset.
    sqlite3_reset(sqlite_);
    texts_.resize(values.size());
    for (int i = 0; i < int(values.size()); ++i)
        bindSqlite(sqlite_, i + 1, values[i], texts_[i]);
    const int columns = sqlite3_column_count(sqlite_);
    const SqliteRow cells(sqlite_);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(sqlite_)) == SQLITE_ROW) {
        // Reads every cell even when no callback is given, so that the run bears the cost of
        // fetching them.
        readSqliteCells(sqlite_, columns);
        if (row)
            row(cells);
    }
    if (step != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db::sqliteHandle(connection_)));
    // SQLite keeps this count per connection and a SELECT does not alter it, so it speaks of this
    // statement only after an INSERT, UPDATE or DELETE.
    changed_ = sqlite3_changes(db::sqliteHandle(connection_));
}

// The whole result is in memory before the first callback. Both success statuses are accepted:
// rows from a query or a RETURNING clause, none from a plain write.
void BareStatement::runPostgres(const std::vector<db::Value>& values, const std::function<void(const BareRow&)>& row)
{
    const db::PgParameters parameters(values);
    PGresult* result = PQexecPrepared(pg_, name_.constData(), parameters.count(), parameters.values(),
                                      parameters.lengths(), parameters.formats(), 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        PQclear(result);
        throw std::runtime_error(PQerrorMessage(pg_));
    }
    // PQcmdTuples gives the count as text, empty for a command that has none, which atoi turns
    // into 0.
    changed_ = std::atoi(PQcmdTuples(result));
    const int rows = PQntuples(result), columns = PQnfields(result);
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(PQgetvalue(result, r, i));
        if (row)
            row(PostgresRow(result, r));
    }
    PQclear(result);
}

// Counts the non-null cells of at most `rows` rows and leaves the changed count alone. SQLite
// stops stepping at the limit, while PostgreSQL has sent its full result by then and only the
// reading stops.
std::int64_t BareStatement::read(const std::vector<db::Value>& values, int rows)
{
    std::int64_t cells = 0;
    if (sqlite3_stmt* const statement = sqlite_) {
        texts_.resize(values.size());
        for (int i = 0; i < int(values.size()); ++i)
            bindSqlite(statement, i + 1, values[i], texts_[i]);
        const int columns = sqlite3_column_count(statement);
        int step = SQLITE_DONE;
        // The limit is tested before the step, so with `rows` 2 no third row is fetched. The step
        // then still says SQLITE_ROW, which is why that counts as success below; with `rows` 0 it
        // stays SQLITE_DONE.
        for (int row = 0; row < rows && (step = sqlite3_step(statement)) == SQLITE_ROW; ++row)
            cells += readSqliteCells(statement, columns);
        // Reset at once: a statement left on a row would keep its read snapshot.
        sqlite3_reset(statement);
        if (step != SQLITE_DONE && step != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(db::sqliteHandle(connection_)));
        return cells;
    }
    const db::PgParameters parameters(values);
    PGresult* result = PQexecPrepared(pg_, name_.constData(), parameters.count(), parameters.values(),
                                      parameters.lengths(), parameters.formats(), 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK && PQresultStatus(result) != PGRES_COMMAND_OK) {
        PQclear(result);
        throw std::runtime_error(PQerrorMessage(pg_));
    }
    const int read = std::min(rows, PQntuples(result)), columns = PQnfields(result);
    for (int r = 0; r < read; ++r)
        for (int i = 0; i < columns; ++i)
            if (!PQgetisnull(result, r, i)) {
                benchmark::DoNotOptimize(PQgetvalue(result, r, i));
                ++cells;
            }
    PQclear(result);
    return cells;
}

BareInsert::BareInsert(db::Connection& connection, const QString& table, const QStringList& columns,
                       int rowsAStatement)
    : BareInsert(connection, table, columns, rowsAStatement, QString())
{
}

// With a head, `rowsAStatement` only sizes the reserve: add never flushes by itself then, because
// the head's values are known to the caller alone.
BareInsert::BareInsert(db::Connection& connection, const QString& table, const QStringList& columns,
                       int rowsAStatement, const QString& head)
    : connection_(connection), head_(head), table_(table), columns_(columns), rowsAStatement_(rowsAStatement)
{
    values_.reserve(std::size_t(rowsAStatement) * std::size_t(columns.size()));
}

// Rows lie end to end in one flat list, so each must hold exactly one value per column, in column
// order. With 4 columns and 3 rows a statement, the twelfth value triggers the flush; a shorter
// remainder waits for a flush by the caller.
void BareInsert::add(const std::vector<db::Value>& row)
{
    values_.insert(values_.end(), row.begin(), row.end());
    if (head_.isEmpty() && values_.size() == std::size_t(rowsAStatement_) * std::size_t(columns_.size()))
        flush();
}

void BareInsert::flush(const std::vector<db::Value>& headValues)
{
    const int rows = int(values_.size() / std::size_t(columns_.size()));
    // With no rows gathered nothing is run, the head included.
    if (rows == 0)
        return;
    // One statement is kept per row count: 10 rows at 4 a statement flush as 4, 4 and 2, and
    // prepare two statements.
    std::unique_ptr<BareStatement>& statement = statements_[rows];
    if (!statement) {
        const QString one = "(" + QStringList(columns_.size(), QStringLiteral("?")).join(", ") + ")";
        statement = std::make_unique<BareStatement>(
            connection_, (head_.isEmpty() ? QString() : "WITH head AS (" + head_ + ") ") + "INSERT INTO " + table_
                             + " (" + columns_.join(", ") + ") VALUES " + QStringList(rows, one).join(", "));
    }
    if (headValues.empty()) {
        statement->run(values_);
    } else {
        // The head stands first in the SQL, so its placeholders take the first values.
        std::vector<db::Value> all = headValues;
        all.insert(all.end(), values_.begin(), values_.end());
        statement->run(all);
    }
    // Reached only when the run succeeded; after a throw the rows are still gathered.
    values_.clear();
}

// The stock is one sum over eight branches, each with placeholders for item, location and day in
// that order. The sign applies to the quantity before its conversion: "-" with Qty 2 and Conver 12
// adds -24. Without a matching line the result is a single NULL.
QString bareItemStockSql(db::Backend backend)
{
    // SQLite sums within each branch and then adds up the eight sums; PostgreSQL sums the raw rows
    // once. A branch without lines gives NULL there, which the outer SUM passes over.
    const bool perKind = backend == db::Backend::SQLite;
    const auto branch = [perKind](const char* sign, const char* lines, const char* where) {
        const QString quantity = QStringLiteral("%1d.Qty * d.Conver").arg(sign);
        return "SELECT " + (perKind ? "SUM(" + quantity + ")" : quantity) + " AS q FROM " + lines + " WHERE d.ItemID = ? AND "
               + where + " AND d.DocDate <= ?";
    };
    const char* receipts = "ICRECD d JOIN ICRECH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo";
    const char* returns = "ICRETD d JOIN ICRETH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo";
    // Used twice below: a transfer of 5 from location 1 to 2 counts +5 at ToLocID 2 and -5 at
    // FromLocID 1.
    const char* transfers = "ICTRAND d JOIN ICTRANH h ON h.FromLocID = d.FromLocID AND h.DocNo = d.DocNo";
    const char* consumptions = "ICCNSD d JOIN ICCNSH h ON h.DocNo = d.DocNo";
    const char* sales = "PSSALED d JOIN PSSALEH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo";
    const char* assemblies = "ICASMD d JOIN ICASMH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo";
    return "SELECT SUM(q) FROM (" + branch("", receipts, "d.LocID = ?") + " UNION ALL "
           + branch("-", returns, "d.LocID = ?") + " UNION ALL " + branch("", transfers, "h.ToLocID = ?")
           + " UNION ALL " + branch("-", transfers, "d.FromLocID = ?") + " UNION ALL "
           + branch("-", consumptions, "h.LocID = ?") + " UNION ALL " + branch("-", sales, "d.LocID = ?")
           + " UNION ALL " + branch("", assemblies, "d.LocID = ? AND d.TransType IN (7, 8)") + " UNION ALL "
           + branch("-", assemblies, "d.LocID = ? AND d.TransType = 9") + ") lines";
}

std::vector<db::Value> bareItemStockValues(const QString& itemId, int locId, const QDate& day)
{
    std::vector<db::Value> values;
    // Must equal the number of branches in bareItemStockSql: 8 times 3 makes its 24 placeholders.
    for (int kind = 0; kind < 8; ++kind) {
        values.emplace_back(itemId);
        values.emplace_back(locId);
        values.emplace_back(day);
    }
    return values;
}

}  // namespace bench
