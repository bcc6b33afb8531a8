/*
 * Runs one SQL text over libpq and serves its rows either from a whole PGresult held in memory or
 * from a PgRowStream. exec() ends the previous read, picks the source and records it in onStream_,
 * which the reading methods consult before touching result_. The buffered side keeps its position
 * in row_ and rows_. A statement prepared on the server leaves its name with the connection when
 * it is destroyed, and deallocateUnused() frees such names in batches. Errors from running or
 * preparing leave through fail() as DatabaseError.
 */
#include "platform/db/pg_statement.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/libpq.h"
#include "platform/db/pg_cell.h"
#include "platform/db/pg_parameters.h"
#include "platform/db/pg_row_stream.h"
#include "platform/db/placeholders.h"
#include "platform/db/query.h"

#include <atomic>
#include <cstdlib>

namespace db {

namespace {

// Shared by all connections, so no two statements of the process get the same name; atomic, so
// that concurrent increments still give different numbers.
std::atomic<quint64> preparedCounter{0};

}  // namespace

PgStatement::PgStatement(Connection& connection, const QString& sql)
    : Statement(connection), sql_(sql), text_(numberedPlaceholders(sql).toUtf8())
{
}

PgStatement::~PgStatement()
{
    // The stream goes first, because deallocateUnused() below runs a command on the same
    // connection.
    stream_.reset();
    clearResult();
    if (name_.isEmpty())
        return;
    // Queued rather than freed directly: in a failed transaction deallocateUnused() returns early,
    // and the name waits in the list for a later call.
    connection_.unusedStatements_.push_back(name_);
    deallocateUnused(connection_);
}

void PgStatement::deallocateUnused(Connection& connection)
{
    auto& names = connection.unusedStatements_;
    PGconn* pg = names.empty() ? nullptr : libpq::connectionOf(connection);
    // A failed transaction refuses every command until its rollback.
    if (!pg || PQstatus(pg) != CONNECTION_OK || PQtransactionStatus(pg) == PQTRANS_INERROR)
        return;
    // A read still receiving its rows takes them before the connection is used.
    connection.beforeStatement();
    // All names go in one round trip, for instance "DEALLOCATE kx_3;DEALLOCATE kx_7;".
    QByteArray commands;
    for (const QByteArray& name : names)
        commands += "DEALLOCATE " + name + ';';
    names.clear();
    // PQexec can return null, which PQclear accepts.
    PQclear(PQexec(pg, commands.constData()));
}

// Forgets all that belonged to the ending session. With name_ empty the destructor queues nothing,
// and with pg_ null the next exec() fetches the new session. runs_ keeps its count, so a statement
// with values that ran before is prepared at once on the new session.
void PgStatement::release()
{
    if (stream_)
        stream_->forget();
    onStream_ = false;
    clearResult();
    pg_ = nullptr;
    name_.clear();
    preparedColumns_.reset();
}

void PgStatement::exec(const std::vector<Value>& params)
{
    // Kept until the connection closes, which releases every statement.
    if (!pg_) {
        connection_.ensureOpen();
        pg_ = libpq::connectionOf(connection_);
        if (!pg_)
            throw DatabaseError(DatabaseError::Kind::Connection,
                                QStringLiteral("The connection has no PostgreSQL session: %1").arg(statementStart(sql_)));
    }
    // Its own earlier read is closed before beforeStatement(), which would otherwise have it take
    // rows into memory that nobody will ask for.
    if (stream_)
        stream_->close();
    onStream_ = false;
    clearResult();
    connection_.beforeStatement();
    if (streamed_) {
        if (!stream_)
            stream_ = std::make_unique<PgRowStream>(connection_, sql_);
        // A false return means nothing was sent, so falling through to run() does not execute the
        // statement twice.
        if (stream_->open(params)) {
            onStream_ = true;
            return;
        }
    }
    PGresult* result = run(params);
    // libpq returns null when it is out of memory or could not send the command; that takes the
    // failure path too.
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        fail(result);
    result_ = result;
    // A command without a result set has zero tuples, so next() is false at once.
    rows_ = PQntuples(result);
}

PGresult* PgStatement::run(const std::vector<Value>& params)
{
    if (params.empty())
        return PQexec(pg_, text_.constData());
    // The libpq calls below read the arrays through this object's pointers, so it has to outlive
    // them. Their last argument, 0, asks for result cells in text format.
    const PgParameters parameters(params);
    // A statement run once costs one round trip unnamed; one run again is
    // worth keeping parsed on the server.
    if (++runs_ == 1)
        return PQexecParams(pg_, text_.constData(), parameters.count(), nullptr, parameters.values(),
                            parameters.lengths(), parameters.formats(), 0);
    if (name_.isEmpty())
        prepare(parameters.count());
    return PQexecPrepared(pg_, name_.constData(), parameters.count(), parameters.values(), parameters.lengths(),
                          parameters.formats(), 0);
}

// The null type list leaves the parameter types for the server to infer. name_ is set only after
// success, so a failed attempt leaves no name to execute or deallocate, and the next run tries
// again under a new number.
void PgStatement::prepare(int count)
{
    const QByteArray name = "kx_" + QByteArray::number(++preparedCounter);
    PGresult* result = PQprepare(pg_, name.constData(), text_.constData(), count, nullptr);
    if (!result || PQresultStatus(result) != PGRES_COMMAND_OK)
        fail(result);
    PQclear(result);
    name_ = name;
    preparedColumns_.reset();
}

void PgStatement::clearResult()
{
    if (result_)
        PQclear(result_);
    result_ = nullptr;
    row_ = -1;
    rows_ = 0;
}

bool PgStatement::next()
{
    if (onStream_)
        return stream_->next();
    // With two rows row_ goes -1, 0, 1, 2 and then stays at 2, so further calls keep returning
    // false and isOnRow() is false at both ends.
    if (row_ + 1 >= rows_) {
        row_ = rows_;
        return false;
    }
    ++row_;
    return true;
}

bool PgStatement::isOnRow() const
{
    if (onStream_)
        return stream_->isOnRow();
    return row_ >= 0 && row_ < rows_;
}

std::vector<QString> PgStatement::columnNames() const
{
    if (onStream_)
        return stream_->columnNames();
    if (!name_.isEmpty() && preparedColumns_)
        return *preparedColumns_;
    std::vector<QString> names;
    if (!result_)
        return names;
    const int columns = PQnfields(result_);
    names.reserve(std::size_t(columns));
    for (int i = 0; i < columns; ++i)
        names.push_back(QString::fromUtf8(PQfname(result_, i)));
    // Only a named statement keeps its names; the first, unnamed run reads them from its result
    // each time.
    if (!name_.isEmpty())
        preparedColumns_ = names;
    return names;
}

// Without a result the answer is -1, on which Query::columnCount() falls back to counting names.
int PgStatement::columnCount() const
{
    if (onStream_)
        return int(stream_->columnNames().size());
    return result_ ? PQnfields(result_) : -1;
}

QVariant PgStatement::value(int index) const
{
    if (onStream_)
        return stream_->value(index);
    // PQgetvalue gives an empty string for NULL as well, so PQgetisnull has to tell the two apart.
    // Neither index nor row is checked here; Query::checkCell() does that first.
    return pgCell(PQftype(result_, index), PQgetvalue(result_, row_, index), PQgetlength(result_, row_, index),
                  PQgetisnull(result_, row_, index));
}

void PgStatement::read(int index, CellReader& reader) const
{
    if (onStream_)
        return stream_->read(index, reader);
    readPgCell(PQftype(result_, index), PQgetvalue(result_, row_, index), PQgetlength(result_, row_, index),
               PQgetisnull(result_, row_, index), reader);
}

void PgStatement::readRow(int count, CellReader& reader) const
{
    if (onStream_)
        return stream_->readRow(count, reader);
    // Naming the class makes the call for each cell a direct one instead of a virtual one.
    readCells(count, reader, [&](int index) { PgStatement::read(index, reader); });
}

bool PgStatement::holdsNumbers(int index) const
{
    if (!onStream_ && !result_)
        return false;
    const int type = (onStream_ ? stream_->columnType(index) : pgColumnType(PQftype(result_, index))).id();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
}

int PgStatement::rowsAffected() const
{
    // PQcmdTuples gives an empty string for commands that have no count, which atoi turns into 0.
    return result_ && !onStream_ ? std::atoi(PQcmdTuples(result_)) : 0;
}

std::int64_t PgStatement::lastInsertId() const
{
    return scalar(connection_, QStringLiteral("SELECT lastval()")).toLongLong();
}

// Takes ownership of the result, which may be null. The texts are copied into QStrings before
// PQclear, as libpq's pointers die with the result; without a message of its own, the connection's
// last one is used.
void PgStatement::fail(PGresult* result)
{
    const QString code = result ? QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    QString message = result ? QString::fromUtf8(PQresultErrorMessage(result)) : QString();
    if (message.trimmed().isEmpty())
        message = QString::fromUtf8(PQerrorMessage(pg_));
    if (result)
        PQclear(result);
    throw DatabaseError::fromStatement(connection_.backend(), code, messageLine(message), sql_);
}

}  // namespace db
