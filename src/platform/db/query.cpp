/*
 * Gives callers typed access to one SQL statement, whichever Statement subclass runs it. exec()
 * checks the number of values and runs the statement, next() moves through the rows, and the
 * getters find the column, check the cell and convert it. Database errors from exec() and next()
 * pass through failed(), which notes them against the transaction, while a bad column or value
 * reads the remaining rows off before throwing. The free functions at the end wrap this for single
 * calls, with a Query of their own or one the connection keeps.
 */
#include "platform/db/query.h"

#include "core/error.h"
#include "platform/db/column_conversion.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/placeholders.h"
#include "platform/db/statement.h"

namespace db {

// The placeholders are counted once, by the same scan that numbers them for libpq, so both agree
// on which '?' count.
Query::Query(Connection& connection, const QString& sql)
    : connection_(&connection), sql_(sql), placeholders_(int(placeholderPositions(sql).size())),
      statement_(Statement::create(connection, sql))
{
}

Query::~Query() = default;
Query::Query(Query&&) noexcept = default;
Query& Query::operator=(Query&&) noexcept = default;

Query& Query::exec(const std::vector<Value>& params)
{
    // Checked before anything is sent, so a mismatch such as one value for "a = ? AND b = ?" is
    // not noted against the transaction.
    if (int(params.size()) != placeholders_)
        throw core::Error(QStringLiteral("%1 values given for %2 placeholders in: %3")
                              .arg(params.size())
                              .arg(placeholders_)
                              .arg(statementStart(sql_)));
    // The new execution may have other columns; their names are read again when first needed.
    columnsRead_ = false;
    try {
        statement_->exec(params);
    } catch (const DatabaseError&) {
        failed();
    }
    return *this;
}

Query& Query::streamRows()
{
    statement_->streamRows();
    return *this;
}

bool Query::next()
{
    try {
        return statement_->next();
    } catch (const DatabaseError&) {
        failed();
    }
}

// Reading past the last row leaves no rows of this statement outstanding on the connection.
void Query::readToEnd()
{
    while (next()) {
    }
}

int Query::rowsAffected() const
{
    return statement_->rowsAffected();
}

std::int64_t Query::lastInsertId() const
{
    return statement_->lastInsertId();
}

bool Query::isNull(const QString& column) const
{
    return isNull(indexOf(column));
}

bool Query::isNull(int index) const
{
    return current(index).isNull();
}

QString Query::text(const QString& column) const
{
    return text(indexOf(column));
}

std::int64_t Query::integer(const QString& column) const
{
    return integer(indexOf(column));
}

std::int64_t Query::integer(int index) const
{
    const auto integer = toInteger(current(index));
    // An empty optional means the cell did not convert. notOfType() throws, so the dereference
    // below is reached only with a value.
    if (!integer)
        notOfType(columnName(index), "a whole number");
    return *integer;
}

bool Query::flag(const QString& column) const
{
    return integer(column) != 0;
}

core::Decimal Query::decimal(const QString& column) const
{
    return decimal(indexOf(column));
}

QString Query::text(int index) const
{
    // Unlike the numeric and date getters this does not complain: a value QVariant cannot turn
    // into text comes out empty.
    return current(index).toString();
}

core::Decimal Query::decimal(int index) const
{
    const auto decimal = toDecimal(current(index));
    if (!decimal)
        notOfType(columnName(index), "a number");
    return *decimal;
}

QDate Query::date(const QString& column) const
{
    return date(indexOf(column));
}

QDate Query::date(int index) const
{
    const auto date = toDate(current(index));
    if (!date)
        notOfType(columnName(index), "a date");
    return *date;
}

QDateTime Query::dateTime(const QString& column) const
{
    const auto dateTime = toDateTime(current(indexOf(column)));
    if (!dateTime)
        notOfType(column, "a date and time");
    return *dateTime;
}

QByteArray Query::bytes(const QString& column) const
{
    return current(indexOf(column)).toByteArray();
}

QVariant Query::value(const QString& column) const
{
    return current(indexOf(column));
}

QVariant Query::value(int index) const
{
    return current(index);
}

int Query::columnCount() const
{
    // A row read by position needs no names.
    const int count = columnsRead_ ? -1 : statement_->columnCount();
    // A negative count means the statement cannot tell without the names, so they are read and
    // counted.
    return count >= 0 ? count : int(columns().size());
}

QString Query::columnName(int index) const
{
    // Needs no current row and leaves the rows unread, unlike checkCell(), so columns can be asked
    // about before the first next().
    if (index < 0 || index >= columnCount())
        throw core::Error(QStringLiteral("No column %1 in the result of: %2").arg(index).arg(statementStart(sql_)));
    return columns()[index];
}

bool Query::holdsNumbers(int index) const
{
    columnName(index);  // throws for a column the result lacks
    return statement_->holdsNumbers(index);
}

int Query::indexOf(const QString& column) const
{
    const auto& names = columns();
    // Case is ignored and the first match wins: for "SELECT a.id, b.id" the name "id" gives 0, and
    // the second column can be reached only by index.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    cellFailed(QStringLiteral("No column \"%1\" in the result of: %2").arg(column, statementStart(sql_)));
}

// The row is checked first: off a row this throws straight away, while a wrong column on a row
// goes through cellFailed(), which also ends the read.
void Query::checkCell(int index) const
{
    if (!statement_->isOnRow())
        throw core::Error(QStringLiteral("Not on a row of: %1").arg(statementStart(sql_)));
    if (index < 0 || index >= columnCount())
        cellFailed(QStringLiteral("No column %1 in the result of: %2").arg(index).arg(statementStart(sql_)));
}

void Query::cellFailed(const QString& message) const
{
    endFailedRead();
    throw core::Error(message);
}

// Reads the rest of the rows, so that a read given up halfway does not keep the connection
// occupied. It calls the statement's next() and not Query::next(), whose error handling would
// throw in place of the error being reported.
void Query::endFailedRead() const
{
    try {
        while (statement_->next()) {
        }
    } catch (const DatabaseError&) {
        // The read ended by failing too; the first error is the one told.
    }
}

QVariant Query::current(int index) const
{
    checkCell(index);
    return statement_->value(index);
}

void Query::readRow(int count, CellReader& reader) const
{
    // Zero cells need neither a row nor a column check.
    if (count <= 0)
        return;
    // Checking the last index covers all the lower ones.
    checkCell(count - 1);
    try {
        statement_->readRow(count, reader);
    } catch (...) {
        // Whatever the reader or the conversion threw goes on to the caller unchanged once the
        // rows are read off.
        endFailedRead();
        throw;
    }
}

// Rethrows the statement's error after noting it against the transaction.
void Query::failed()
{
    connection_->transactions_.noteFailure();
    // PostgreSQL refuses further commands in a failed transaction, so the connection takes the
    // failed statement over, and a new one for the same text keeps this Query usable.
    if (connection_->backend() == Backend::PostgreSQL && connection_->inTransaction()) {
        connection_->keepUntilRollback(std::move(statement_));
        statement_ = Statement::create(*connection_, sql_);
    }
    // Rethrows the exception being handled, so failed() may be called only from inside a catch
    // block.
    throw;
}

void Query::notOfType(const QString& column, const char* type) const
{
    // The cell is read while the row is still current, before cellFailed() moves past it. The
    // message reads, for instance: Column "qty" holds "abc", not a whole number.
    cellFailed(QStringLiteral("Column \"%1\" holds \"%2\", not %3")
                   .arg(column, current(indexOf(column)).toString(), QLatin1String(type)));
}

const std::vector<QString>& Query::columns() const
{
    // Read at most once per execution; the returned reference shows other names after a later
    // exec() has refilled columns_.
    if (!columnsRead_) {
        columns_ = statement_->columnNames();
        columnsRead_ = true;
    }
    return columns_;
}

int execute(Connection& connection, const QString& sql, const std::vector<Value>& params)
{
    Query query(connection, sql);
    query.exec(params);
    return query.rowsAffected();
}

QVariant scalar(Connection& connection, const QString& sql, const std::vector<Value>& params)
{
    Query query(connection, sql);
    query.exec(params);
    // No row gives an invalid QVariant.
    return query.next() ? query.value(0) : QVariant();
}

int executePrepared(Connection& connection, const QString& sql, const std::vector<Value>& params)
{
    // This Query belongs to the connection and outlives the call, so PgStatement can prepare it
    // from its second run with values.
    Query& query = connection.prepared(sql);
    query.exec(params);
    const int affected = query.rowsAffected();
    // The Query is not destroyed on return, so its rows are read off here instead of staying
    // pending.
    query.readToEnd();
    return affected;
}

QVariant scalarPrepared(Connection& connection, const QString& sql, const std::vector<Value>& params)
{
    Query& query = connection.prepared(sql);
    query.exec(params);
    // Copied before readToEnd() leaves the first row.
    const QVariant first = query.next() ? query.value(0) : QVariant();
    query.readToEnd();
    return first;
}

}  // namespace db
