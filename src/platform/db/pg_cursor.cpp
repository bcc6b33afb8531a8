/*
 * Reads a large result through a server-side cursor declared in the running transaction. open()
 * declares it through libpq, so that values bind as parameters, and then fetches through a
 * QSqlQuery on the same connection. next() walks the batch and fetches a larger one when it is
 * used up. The cursor lives no longer than its transaction, so close() first checks the
 * connection's transaction state before it sends anything.
 */
#include "platform/db/pg_cursor.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/libpq.h"
#include "platform/db/placeholders.h"
#include "platform/db/sql_text.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

#include <algorithm>
#include <atomic>

namespace db {

namespace {

// The first batch is small, so that a report's first page comes at once;
// each later one is ten times larger up to the largest, to spend few round
// trips on a long read.
constexpr int kFirstBatch = 100;
constexpr int kLargestBatch = 10000;

// Shared by the whole process, so no two cursors get the same name even when several are open in
// one transaction.
std::atomic<quint64> cursorCounter{0};

PGconn* libpqConnection(Connection& connection)
{
    const QVariant handle = connection.handle().driver()->handle();
    // Qt names the type after libpq's struct.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

// A value in libpq's text form, as Qt's driver would write it.
struct PgParameter {
    QByteArray text;
    bool null = false;
    bool binary = false;
};

// Texts, numbers and dates go over as text and byte arrays as binary, which spares them escaping.
// An empty value and an invalid date or time become NULL, but an empty string stays an empty
// string.
PgParameter pgParameter(const Value& value)
{
    struct Visitor {
        PgParameter operator()(std::monostate) const { return {{}, true}; }
        PgParameter operator()(bool v) const { return {v ? "1" : "0"}; }
        PgParameter operator()(std::int64_t v) const { return {QByteArray::number(qlonglong(v))}; }
        PgParameter operator()(const QString& v) const { return {v.toUtf8()}; }
        PgParameter operator()(core::Decimal v) const
        {
            char text[kTextCapacity];
            return {QByteArray(text, writeDecimal(v, text))};
        }
        PgParameter operator()(const QDate& v) const
        {
            if (!v.isValid())
                return {{}, true};
            char text[kTextCapacity];
            return {QByteArray(text, writeDate(v, text))};
        }
        // The session runs in the workstation's zone: local wall-clock text.
        PgParameter operator()(const QDateTime& v) const
        {
            if (!v.isValid())
                return {{}, true};
            char text[kTextCapacity];
            return {QByteArray(text, writeDateTime(v.toLocalTime(), text))};
        }
        PgParameter operator()(const QByteArray& v) const { return {v, false, true}; }
    };
    return std::visit(Visitor{}, value.data());
}

}  // namespace

PgCursor::PgCursor(Connection& connection, const QString& sql) : connection_(connection), sql_(sql) {}

// An exception leaving a destructor would end the program, so a failed CLOSE is only logged.
PgCursor::~PgCursor()
{
    try {
        close();
    } catch (const std::exception& error) {
        qWarning().noquote() << "Closing a cursor failed:" << error.what();
    }
}

bool PgCursor::open(const std::vector<Value>& params)
{
    // Lets the object be opened again: an earlier cursor is closed before its name is replaced.
    close();
    if (!connection_.inTransaction())
        return false;
    PGconn* pg = libpqConnection(connection_);
    // This state rules out a command still running and a transaction that has failed, in which the
    // server would refuse the DECLARE.
    if (!pg || PQtransactionStatus(pg) != PQTRANS_INTRANS)
        return false;
    declare(params);
    batch_ = std::make_unique<QSqlQuery>(connection_.handle());
    // Read whole, so that no other statement can cut a batch short.
    batch_->setForwardOnly(false);
    // Keeps NUMERIC cells as their exact text.
    batch_->setNumericalPrecisionPolicy(QSql::HighPrecision);
    batchSize_ = kFirstBatch;
    fetch();
    return true;
}

void PgCursor::declare(const std::vector<Value>& params)
{
    name_ = QStringLiteral("kestrix_rows_%1").arg(++cursorCounter);
    const QByteArray statement =
        (QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(name_) + numberedPlaceholders(sql_)).toUtf8();
    std::vector<PgParameter> parameters;
    parameters.reserve(params.size());
    for (const Value& value : params)
        parameters.push_back(pgParameter(value));
    std::vector<const char*> texts;
    std::vector<int> lengths;
    std::vector<int> formats;
    // The pointers lead into `parameters`, which is complete by now and must outlive the call
    // below. libpq uses the lengths for binary values only.
    for (const PgParameter& parameter : parameters) {
        // A null pointer means NULL to libpq; an empty QByteArray still gives a valid pointer.
        texts.push_back(parameter.null ? nullptr : parameter.text.constData());
        lengths.push_back(int(parameter.text.size()));
        formats.push_back(parameter.binary ? 1 : 0);
    }
    PGresult* result = PQexecParams(libpqConnection(connection_), statement.constData(), int(parameters.size()),
                                    nullptr, texts.data(), lengths.data(), formats.data(), 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK) {
        // Code and message lie in the result's memory, so they are copied before PQclear().
        const QString code = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        const QString message = QString::fromUtf8(PQresultErrorMessage(result));
        PQclear(result);
        fail(code, message);
    }
    PQclear(result);
    declared_ = true;
    // close() compares this number to learn whether the transaction the cursor belongs to is still
    // the current one.
    epoch_ = connection_.transactions_.epoch();
}

void PgCursor::fetch()
{
    // Running the same query object again replaces the batch before, so what rows() showed is gone
    // after this.
    if (!batch_->exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(batchSize_).arg(name_))) {
        const QSqlError error = batch_->lastError();
        fail(error.nativeErrorCode(), driverMessage(error));
    }
    rowsInBatch_ = 0;
}

bool PgCursor::next()
{
    if (!batch_)
        return false;
    if (batch_->next()) {
        ++rowsInBatch_;
        return true;
    }
    // A batch that came back short was the last. With 250 rows the first batch brings 100, the
    // second asks for 1000 and gets 150, and the end is known without another round trip. With
    // exactly 100 rows the second fetch comes back empty.
    if (rowsInBatch_ < batchSize_)
        return false;
    // The sizes run 100, 1000, 10000 and then stay at 10000.
    batchSize_ = std::min(batchSize_ * 10, kLargestBatch);
    fetch();
    if (!batch_->next())
        return false;
    ++rowsInBatch_;
    return true;
}

void PgCursor::close()
{
    batch_.reset();
    if (!declared_)
        return;
    // Cleared before CLOSE is sent, so that a failure is not met again by the destructor.
    declared_ = false;
    const TransactionState& transactions = connection_.transactions_;
    // Once the transaction has ended the cursor is gone, and in a failed one the server would
    // refuse the CLOSE as well.
    if (transactions.depth() == 0 || transactions.epoch() != epoch_ || transactions.innermostFailed()
        || !connection_.isOpen())
        return;
    QSqlQuery closing(connection_.handle());
    if (!closing.exec(QStringLiteral("CLOSE %1").arg(name_))) {
        const QSqlError error = closing.lastError();
        fail(error.nativeErrorCode(), driverMessage(error));
    }
}

// Sends nothing to the server, and leaves the destructor nothing to close.
void PgCursor::forget()
{
    batch_.reset();
    declared_ = false;
}

void PgCursor::fail(const QString& nativeCode, const QString& message)
{
    throw DatabaseError::fromStatement(connection_.backend(), nativeCode, messageLine(message), sql_);
}

}  // namespace db
