/*
 * Runs one query a single time and counts its non-null cells, so preparing or planning the
 * statement is part of each call. On SQLite a temporary BareStatement is prepared, read and
 * finalized within the call. On PostgreSQL the query is sent unnamed and its rows are drained one
 * by one before the transaction ends.
 */
#include "bare_read.h"

#include "bare_statement.h"

#include "platform/db/libpq.h"
#include "platform/db/pg_parameters.h"
#include "platform/db/placeholders.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace bench {

namespace {

// libpq's single-row mode in a read-only transaction: the statement planned
// with its values, as a report's is, the rows taken as the server sends
// them, each cell's text read.
std::int64_t streamedPgRead(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values)
{
    pg_conn* pg = db::libpq::connectionOf(connection);
    bareExecute(connection, "BEGIN READ ONLY");
    const QByteArray text = db::numberedPlaceholders(sql).toUtf8();
    const db::PgParameters parameters(values);
    // Single-row mode can be set only after the query is sent and before its first result is
    // taken.
    if (!PQsendQueryParams(pg, text.constData(), parameters.count(), nullptr, parameters.values(),
                           parameters.lengths(), parameters.formats(), 0)
        || !PQsetSingleRowMode(pg))
        throw std::runtime_error(PQerrorMessage(pg));
    std::int64_t cells = 0;
    bool failed = false;
    // Drained to the null result even after an error: libpq accepts no further command, ROLLBACK
    // included, while results are pending.
    while (PGresult* result = PQgetResult(pg)) {
        const ExecStatusType status = PQresultStatus(result);
        // Each row arrives as a result of its own; a PGRES_TUPLES_OK without rows closes the set.
        if (status == PGRES_SINGLE_TUPLE) {
            const int columns = PQnfields(result);
            for (int i = 0; i < columns; ++i) {
                if (!PQgetisnull(result, 0, i)) {
                    benchmark::DoNotOptimize(PQgetvalue(result, 0, i));
                    ++cells;
                }
            }
        } else if (status != PGRES_TUPLES_OK) {
            failed = true;
        }
        PQclear(result);
    }
    if (failed) {
        // Copied before the ROLLBACK, which replaces the connection's message.
        const std::string message = PQerrorMessage(pg);
        bareExecute(connection, "ROLLBACK");
        throw std::runtime_error(message);
    }
    bareExecute(connection, "COMMIT");
    return cells;
}

}  // namespace

std::int64_t bareRead(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values)
{
    return connection.backend() == db::Backend::SQLite ? BareStatement(connection, sql).read(values)
                                                       : streamedPgRead(connection, sql, values);
}

}  // namespace bench
