/*
 * Streams a result row by row from libpq without a server-side cursor. open() sends the statement
 * and receives the first row; next() then serves the waiting row, the buffered ones, a stored
 * failure and at last the connection itself, in that order. While rows are still arriving the
 * stream is registered in connection_.stream_, because the connection can run nothing else until
 * they are read. readRest() moves the remaining rows into memory to free it, and drop() gives them
 * up.
 */
#include "platform/db/pg_row_stream.h"

#include "platform/db/connection.h"
#include "platform/db/libpq.h"
#include "platform/db/pg_parameters.h"
#include "platform/db/placeholders.h"

#include <QtDebug>

#include <cstring>
#include <utility>

namespace db {

namespace {

// A row kept in memory: per cell its length (-1 for NULL), its bytes and a
// terminating zero, as libpq hands cells over.
QByteArray keptRow(const PGresult* result)
{
    // With a four-byte int, the cells "ab", NULL and "" take 7, 5 and 5 bytes. setBufferedRow()
    // reads the same layout back.
    QByteArray row;
    const int columns = PQnfields(result);
    for (int i = 0; i < columns; ++i) {
        const int length = PQgetisnull(result, 0, i) ? -1 : PQgetlength(result, 0, i);
        row.append(reinterpret_cast<const char*>(&length), sizeof length);
        if (length > 0)
            row.append(PQgetvalue(result, 0, i), length);
        row.append('\0');
    }
    return row;
}

}  // namespace

PgRowStream::PgRowStream(Connection& connection, const QString& sql) : connection_(connection), sql_(sql) {}

PgRowStream::~PgRowStream()
{
    close();
}

bool PgRowStream::open(const std::vector<Value>& params)
{
    close();
    pg_ = libpq::connectionOf(connection_);
    if (!pg_ || PQstatus(pg_) != CONNECTION_OK)
        return false;
    const QByteArray statement = numberedPlaceholders(sql_).toUtf8();
    const PgParameters parameters(params);
    // No result exists at this point and so no SQLSTATE, which makes the failure's kind Other.
    if (!PQsendQueryParams(pg_, statement.constData(), parameters.count(), nullptr, parameters.values(),
                           parameters.lengths(), parameters.formats(), 0))
        throw DatabaseError::fromStatement(connection_.backend(), {}, messageLine(QString::fromUtf8(PQerrorMessage(pg_))),
                                           sql_);
    // libpq accepts this only after the statement is sent and before its first result is fetched.
    PQsetSingleRowMode(pg_);
    receiving_ = true;
    connection_.stream_ = this;
    // Receiving here makes a faulty statement throw from open(), and the columns are known before
    // the first next().
    pending_ = receive();
    return true;
}

PGresult* PgRowStream::receive()
{
    PGresult* result = PQgetResult(pg_);
    // The end of the results normally follows a closing result, handled below. Meeting it first
    // means that something else emptied the connection.
    if (!result) {
        receiving_ = false;
        unregister();
        throw DatabaseError(DatabaseError::Kind::Other,
                            QStringLiteral("The rest of the rows was read by another statement: %1").arg(statementStart(sql_)));
    }
    switch (PQresultStatus(result)) {
    case PGRES_SINGLE_TUPLE:
        takeShape(result);
        return result;
    // In single-row mode the rows are followed by a result with no rows. It still describes the
    // columns, so an empty read has its shape too.
    case PGRES_TUPLES_OK:
    case PGRES_COMMAND_OK:
        takeShape(result);
        PQclear(result);
        finishReceiving();
        return nullptr;
    default:
        fail(result);
    }
}

void PgRowStream::takeShape(PGresult* result)
{
    if (shaped_)
        return;
    shaped_ = true;
    const int columns = PQnfields(result);
    for (int i = 0; i < columns; ++i) {
        names_.push_back(QString::fromUtf8(PQfname(result, i)));
        types_.push_back(PQftype(result, i));
    }
    cells_.resize(std::size_t(columns));
    lengths_.resize(std::size_t(columns));
}

void PgRowStream::finishReceiving()
{
    // libpq takes no new command until PQgetResult() has returned null. Results met here are
    // thrown away, including the error a cancelled statement ends with.
    while (PGresult* rest = PQgetResult(pg_))
        PQclear(rest);
    receiving_ = false;
    unregister();
}

void PgRowStream::fail(PGresult* result)
{
    // Copied first, since PQclear() frees both texts. The connection is emptied before the throw,
    // so it can be used again.
    const QString code = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    const QString message = QString::fromUtf8(PQresultErrorMessage(result));
    PQclear(result);
    finishReceiving();
    throw DatabaseError::fromStatement(connection_.backend(), code, messageLine(message), sql_);
}

bool PgRowStream::next()
{
    clearRow();
    // Throws rather than returning false, which would pass for a complete read. It does so at
    // every call until close() resets the flag.
    if (dropped_)
        throw DatabaseError(DatabaseError::Kind::Other,
                            QStringLiteral("The read ended with the rollback of its transaction: %1").arg(statementStart(sql_)));
    // The row received by open() comes first, even when readRest() has buffered later ones
    // meanwhile.
    if (pending_) {
        setRow(std::exchange(pending_, nullptr));
        return true;
    }
    if (!buffered_.empty()) {
        bufferedRow_ = std::move(buffered_.front());
        buffered_.pop_front();
        setBufferedRow();
        return true;
    }
    // Rows that arrived before the failure have been served by now. It is thrown once, and later
    // calls return false.
    if (failure_) {
        const DatabaseError failure = *std::exchange(failure_, std::nullopt);
        throw failure;
    }
    if (!receiving_)
        return false;
    PGresult* result = receive();
    if (!result)
        return false;
    setRow(result);
    return true;
}

void PgRowStream::setRow(PGresult* result)
{
    // The cells point into this result, so they hold only until clearRow() frees it.
    row_ = result;
    const libpq::Functions& pq = libpq::functions();  // looked up once a row, not thrice a cell
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        cells_[i] = pq.getvalue(result, 0, int(i));
        // Only an empty cell may be NULL.
        const int length = pq.getlength(result, 0, int(i));
        lengths_[i] = length == 0 && pq.getisnull(result, 0, int(i)) ? -1 : length;
    }
    onRow_ = true;
}

void PgRowStream::setBufferedRow()
{
    const char* at = bufferedRow_.constData();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        int length = 0;
        // The length may lie at any address in the row, so it is copied out instead of read
        // through an int pointer.
        std::memcpy(&length, at, sizeof length);
        at += sizeof length;
        cells_[i] = at;
        lengths_[i] = length;
        // NULL (-1) and empty cells have no bytes, only the terminating zero to step over.
        at += (length > 0 ? length : 0) + 1;
    }
    onRow_ = true;
}

void PgRowStream::clearRow()
{
    if (row_)
        PQclear(row_);
    row_ = nullptr;
    onRow_ = false;
}

QVariant PgRowStream::value(int index) const
{
    const std::size_t i = std::size_t(index);
    // Needs a current row and an index within its columns; neither is checked. A length of -1 is
    // turned into the null flag and a length of 0.
    return pgCell(types_[i], cells_[i], lengths_[i] < 0 ? 0 : lengths_[i], lengths_[i] < 0);
}

inline void PgRowStream::readCell(std::size_t i, CellReader& reader) const
{
    readPgCell(types_[i], cells_[i], lengths_[i] < 0 ? 0 : lengths_[i], lengths_[i] < 0, reader);
}

void PgRowStream::read(int index, CellReader& reader) const
{
    readCell(std::size_t(index), reader);
}

void PgRowStream::readRow(int count, CellReader& reader) const
{
    readCells(count, reader, [&](int index) { readCell(std::size_t(index), reader); });
}

void PgRowStream::readRest()
{
    unregister();
    try {
        // receive() clears receiving_ at the last row or on a failure, which ends the loop.
        while (receiving_)
            if (PGresult* result = receive()) {
                buffered_.push_back(keptRow(result));
                PQclear(result);
            }
    } catch (const DatabaseError& error) {
        // Kept for next(), so that the rows before it are still served.
        failure_ = error;
    }
}

void PgRowStream::drop()
{
    if (receiving_) {
        // Asks the server to stop, so that less is left to read and throw away.
        cancel();
        finishReceiving();
    }
    discardRows();
    dropped_ = true;
}

void PgRowStream::close()
{
    clearRow();
    discardRows();
    if (receiving_) {
        // Within a transaction a cancel would fail the transaction too, so there the remaining
        // rows are read and discarded instead.
        if (!connection_.inTransaction())
            cancel();
        finishReceiving();
    }
    dropped_ = false;
    shaped_ = false;
    names_.clear();
    types_.clear();
}

// Frees the results held here but does not touch the connection, which need not be usable any
// more.
void PgRowStream::forget()
{
    clearRow();
    discardRows();
    receiving_ = false;
    unregister();
}

void PgRowStream::discardRows()
{
    if (pending_)
        PQclear(pending_);
    pending_ = nullptr;
    buffered_.clear();
    failure_.reset();
}

void PgRowStream::cancel()
{
    PGcancel* cancel = PQgetCancel(pg_);
    if (!cancel)
        return;
    char error[256];
    // Success means only that the request was sent. The statement may still finish normally, so
    // callers empty the connection afterwards either way.
    if (!PQcancel(cancel, error, sizeof error))
        qWarning().noquote() << "Stopping a read failed:" << error;
    PQfreeCancel(cancel);
}

void PgRowStream::unregister()
{
    // Another stream may have registered since; its entry must stay.
    if (connection_.stream_ == this)
        connection_.stream_ = nullptr;
}

}  // namespace db
