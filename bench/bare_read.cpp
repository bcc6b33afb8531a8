#include "bare_read.h"

#include "read_every_cell.h"

#include "platform/db/sqlite_handle.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace bench {

namespace {

void bindSqlite(sqlite3_stmt* statement, int column, const db::Value& value)
{
    if (value.isNull())
        sqlite3_bind_null(statement, column);
    else if (const auto* number = std::get_if<std::int64_t>(&value.data()))
        sqlite3_bind_int64(statement, column, *number);
    else if (const auto* flag = std::get_if<bool>(&value.data()))
        sqlite3_bind_int64(statement, column, *flag ? 1 : 0);
    else if (const auto* string = std::get_if<QString>(&value.data())) {
        const QByteArray utf8 = string->toUtf8();
        sqlite3_bind_text(statement, column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else {
        const QByteArray text = value.toVariant(db::Backend::SQLite).toString().toUtf8();
        sqlite3_bind_text(statement, column, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

}  // namespace

BareSqliteStatement::BareSqliteStatement(db::Connection& connection, const QString& sql)
    : database_(db::sqliteHandle(connection))
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(database_, text.constData(), int(text.size()), &statement_, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(database_));
}

BareSqliteStatement::~BareSqliteStatement()
{
    sqlite3_finalize(statement_);
}

std::int64_t BareSqliteStatement::read(const std::vector<db::Value>& values, int rows)
{
    sqlite3_stmt* raw = statement_;
    for (int i = 0; i < int(values.size()); ++i)
        bindSqlite(raw, i + 1, values[i]);
    const int columns = sqlite3_column_count(raw);
    std::int64_t cells = 0;
    int step = SQLITE_DONE;
    for (int row = 0; row < rows && (step = sqlite3_step(raw)) == SQLITE_ROW; ++row) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(raw, i)) {
            case SQLITE_NULL:
                continue;
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(raw, i));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(raw, i));
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_text(raw, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(raw, i));
                break;
            }
            ++cells;
        }
    }
    sqlite3_reset(raw);
    if (step != SQLITE_DONE && step != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(database_));
    return cells;
}

std::int64_t bareRead(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values)
{
    return connection.backend() == db::Backend::SQLite ? BareSqliteStatement(connection, sql).read(values)
                                                                 : readAsTheReportReads(connection, sql, values);
}

}  // namespace bench
