#include "platform/db/qt_statement.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/pg_cursor.h"
#include "platform/db/query.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

QtStatement::QtStatement(Connection& connection, const QString& sql) : Statement(connection), sql_(sql)
{
}

QtStatement::~QtStatement() = default;

void QtStatement::release()
{
    if (cursor_)
        cursor_->forget();
    onCursor_ = false;
    query_.reset();
    prepared_ = false;
}

void QtStatement::exec(const std::vector<Value>& params)
{
    if (!query_) {
        connection_.ensureOpen();
        query_ = std::make_unique<QSqlQuery>(connection_.handle());
        query_->setForwardOnly(true);
        // Numerics arrive as text and convert exactly into core::Decimal.
        query_->setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    if (cursor_)
        cursor_->close();
    onCursor_ = false;
    if (streamed_ && !params.empty()) {
        if (!cursor_)
            cursor_ = std::make_unique<PgCursor>(connection_, sql_);
        onCursor_ = cursor_->open(params);
        if (onCursor_)
            return;
    }
    if (params.empty()) {
        if (!query_->exec(sql_))
            fail();
        return;
    }
    if (!prepared_) {
        if (!query_->prepare(sql_))
            fail();
        prepared_ = true;
    }
    const Backend backend = connection_.backend();
    for (int i = 0; i < int(params.size()); ++i)
        query_->bindValue(i, params[i].toVariant(backend));
    if (!query_->exec())
        fail();
}

bool QtStatement::next()
{
    if (onCursor_)
        return cursor_->next();
    if (!query_)
        return false;
    if (query_->next())
        return true;
    if (query_->lastError().type() != QSqlError::NoError)
        fail();
    return false;
}

const QSqlQuery* QtStatement::rows() const
{
    return onCursor_ ? &cursor_->rows() : query_.get();
}

bool QtStatement::isOnRow() const
{
    const QSqlQuery* rows = this->rows();
    return rows && rows->isValid();
}

std::vector<QString> QtStatement::columnNames() const
{
    std::vector<QString> names;
    const QSqlQuery* rows = this->rows();
    if (!rows)
        return names;
    const QSqlRecord record = rows->record();
    names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names.push_back(record.fieldName(i));
    return names;
}

QVariant QtStatement::value(int index) const
{
    return rows()->value(index);
}

bool QtStatement::holdsNumbers(int index) const
{
    const QSqlQuery* rows = this->rows();
    if (!rows)
        return false;
    const int type = rows->record().field(index).metaType().id();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
}

int QtStatement::rowsAffected() const
{
    return query_ && !onCursor_ ? query_->numRowsAffected() : 0;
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
