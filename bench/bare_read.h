#pragma once

#include "platform/db/connection.h"
#include "platform/db/value.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

// A statement prepared once on the SQLite C API over the connection's own
// handle, run again for each read: the bare side of a lookup that a screen
// runs time after time.
class BareSqliteStatement {
public:
    BareSqliteStatement(db::Connection& connection, const QString& sql);
    ~BareSqliteStatement();
    BareSqliteStatement(const BareSqliteStatement&) = delete;
    BareSqliteStatement& operator=(const BareSqliteStatement&) = delete;

    // Binds `values` in order and reads at most `rows` rows, each cell in the
    // type it is stored in, then resets the statement. Returns the count of
    // cells that are not null.
    std::int64_t read(const std::vector<db::Value>& values, int rows = std::numeric_limits<int>::max());

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
    std::vector<QByteArray> texts_;  // the bound texts, as UTF-8
};

// The fastest bare read of a statement, every cell of every row: on SQLite
// sqlite3_step over the connection's own handle, each cell read in the type
// it is stored in; on PostgreSQL the streamed read in a read-only
// transaction (Qt's driver reads the whole result first). Returns the count
// of cells that are not null.
std::int64_t bareRead(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values);

}  // namespace bench
