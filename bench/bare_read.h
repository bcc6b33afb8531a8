#pragma once

#include "platform/db/connection.h"
#include "platform/db/value.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace bench {

// The fastest bare read of a statement, every cell of every row: on SQLite
// sqlite3_step over the connection's own handle, each cell read in the type
// it is stored in; on PostgreSQL libpq's single-row mode in a read-only
// transaction, each cell's text taken as the server sends it. Returns the
// count of cells that are not null.
std::int64_t bareRead(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values);

}  // namespace bench
