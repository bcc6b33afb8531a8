/*
 * Runs one SQL text through a QSqlQuery, or through a PgRowStream when streaming was asked for and
 * no statement on the connection is still reading through the driver. exec() ends the previous
 * read, lets other reads take their rows, and then chooses the path; onStream_ records the choice
 * for the reading methods. Driver errors become DatabaseError in fail().
 */
#include "platform/db/qt_statement.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/pg_row_stream.h"
#include "platform/db/query.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

QtStatement::QtStatement(Connection& connection, const QString& sql) : Statement(connection), sql_(sql)
{
}

// query_ is destroyed after this body, so the driver's clean-up comes after beforeStatement().
QtStatement::~QtStatement()
{
    stream_.reset();
    // Qt's driver cleans up after a statement on the connection (DEALLOCATE,
    // or draining its results), which would take another read's rows.
    if (query_)
        connection_.beforeStatement();
}

// The stream object stays for reuse, while the driver's query goes with its connection; clearing
// prepared_ makes the next execution with values prepare again.
void QtStatement::release()
{
    if (stream_)
        stream_->forget();
    onStream_ = false;
    query_.reset();
    prepared_ = false;
    preparedColumns_.reset();
}

void QtStatement::ensureQuery()
{
    if (query_)
        return;
    query_ = std::make_unique<QSqlQuery>(connection_.handle());
    // Forward-only has to be set before the query is prepared or executed, hence here at its
    // creation.
    query_->setForwardOnly(true);
    // Numerics arrive as text and convert exactly into core::Decimal.
    query_->setNumericalPrecisionPolicy(QSql::HighPrecision);
}

void QtStatement::exec(const std::vector<Value>& params)
{
    connection_.ensureOpen();
    ensureQuery();
    // Its own stream ends before beforeStatement(), so that its unread rows are not first taken
    // into memory.
    if (stream_)
        stream_->close();
    onStream_ = false;
    connection_.beforeStatement();
    if (streamed_ && openStream(params)) {
        onStream_ = true;
        return;
    }
    execThroughDriver(params);
}

bool QtStatement::openStream(const std::vector<Value>& params)
{
    // The driver reads row by row too: another statement's rows on the way
    // keep the connection busy.
    for (const Statement* statement : connection_.statements_)
        if (statement->readsThroughDriver())
            return false;
    if (!stream_)
        stream_ = std::make_unique<PgRowStream>(connection_, sql_);
    return stream_->open(params);
}

void QtStatement::execThroughDriver(const std::vector<Value>& params)
{
    if (params.empty()) {
        // Executing a plain text replaces whatever query_ had prepared, so the flag and the cached
        // names go too.
        prepared_ = false;
        preparedColumns_.reset();
        if (!query_->exec(sql_))
            fail();
        return;
    }
    if (!prepared_) {
        preparedColumns_.reset();
        if (!query_->prepare(sql_))
            fail();
        // Set only after prepare() succeeded; after a failure the next execution prepares again.
        prepared_ = true;
    }
    const Backend backend = connection_.backend();
    // Values bind by position from 0, in the order of the placeholders; Query::exec() has already
    // matched their number.
    for (int i = 0; i < int(params.size()); ++i)
        query_->bindValue(i, params[i].toVariant(backend));
    if (!query_->exec())
        fail();
}

bool QtStatement::next()
{
    if (onStream_)
        return stream_->next();
    if (!query_)
        return false;
    if (query_->next())
        return true;
    // QSqlQuery::next() returns false both at the end and on an error, and only lastError() tells
    // them apart.
    if (query_->lastError().type() != QSqlError::NoError)
        fail();
    return false;
}

// True from a select's execution until next() has run past its last row, the span in which rows
// may still be on their way.
bool QtStatement::readsThroughDriver() const
{
    return !onStream_ && query_ && query_->isActive() && query_->isSelect() && query_->at() != QSql::AfterLastRow;
}

bool QtStatement::isOnRow() const
{
    if (onStream_)
        return stream_->isOnRow();
    return query_ && query_->isValid();
}

std::vector<QString> QtStatement::columnNames() const
{
    if (onStream_)
        return stream_->columnNames();
    if (prepared_ && preparedColumns_)
        return *preparedColumns_;
    std::vector<QString> names;
    if (!query_)
        return names;
    const QSqlRecord record = query_->record();
    names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names.push_back(record.fieldName(i));
    // The names are kept only from an active query, so that a record taken before a successful
    // execution is not cached.
    if (prepared_ && query_->isActive())
        preparedColumns_ = names;
    return names;
}

QVariant QtStatement::value(int index) const
{
    // query_ is not checked: Query::checkCell() asks isOnRow() first, which is false without one.
    return onStream_ ? stream_->value(index) : query_->value(index);
}

bool QtStatement::holdsNumbers(int index) const
{
    if (!onStream_ && !query_)
        return false;
    const int type = onStream_ ? stream_->columnType(index).id() : query_->record().field(index).metaType().id();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
}

int QtStatement::rowsAffected() const
{
    return query_ && !onStream_ ? query_->numRowsAffected() : 0;
}

std::int64_t QtStatement::lastInsertId() const
{
    return scalar(connection_, QStringLiteral("SELECT lastval()")).toLongLong();
}

void QtStatement::fail()
{
    const QSqlError error = query_->lastError();
    throw DatabaseError::fromStatement(connection_.backend(), error.nativeErrorCode(), driverMessage(error), sql_);
}

}  // namespace db
