#include "bare_read.h"

#include "bare_statement.h"

#include "read_every_cell.h"

namespace bench {

std::int64_t bareRead(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values)
{
    return connection.backend() == db::Backend::SQLite ? BareStatement(connection, sql).read(values)
                                                       : readAsTheReportReads(connection, sql, values);
}

}  // namespace bench
