#include "bare_read.h"

#include "bare_statement.h"

#include "read_every_cell.h"

#include "platform/db/sqlite_handle.h"

#include <sqlite3.h>

#include <stdexcept>

namespace bench {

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
    texts_.resize(values.size());
    for (int i = 0; i < int(values.size()); ++i)
        bindSqlite(raw, i + 1, values[i], texts_[i]);
    const int columns = sqlite3_column_count(raw);
    std::int64_t cells = 0;
    int step = SQLITE_DONE;
    for (int row = 0; row < rows && (step = sqlite3_step(raw)) == SQLITE_ROW; ++row)
        cells += readSqliteCells(raw, columns);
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
