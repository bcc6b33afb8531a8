#include "bare_read.h"

#include "bare_statement.h"

#include "read_every_cell.h"

#include "platform/db/sqlite_handle.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace bench {

namespace {

std::int64_t readSqlite(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values)
{
    sqlite3* database = db::sqliteHandle(connection);
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(database, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(database));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    for (int i = 0; i < int(values.size()); ++i)
        bindSqlite(raw, i + 1, values[i]);
    const int columns = sqlite3_column_count(raw);
    std::int64_t cells = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW)
        cells += readSqliteCells(raw, columns);
    if (step != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(database));
    return cells;
}

}  // namespace

std::int64_t bareRead(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values)
{
    return connection.backend() == db::Backend::SQLite ? readSqlite(connection, sql, values)
                                                                 : readAsTheReportReads(connection, sql, values);
}

}  // namespace bench
