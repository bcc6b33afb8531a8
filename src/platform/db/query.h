#pragma once

#include "core/decimal.h"
#include "platform/db/value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <vector>

class QSqlQuery;

namespace db {

class Connection;

// A prepared statement with '?' placeholders. exec() binds the values in
// order; the statement is prepared once and can be executed many times.
// Failures throw db::DatabaseError. Rows are read by column name (any case).
class Query {
public:
    Query(Connection& connection, const QString& sql);
    ~Query();
    Query(Query&&) noexcept;
    Query& operator=(Query&&) noexcept;

    Query& exec(const std::vector<Value>& params = {});
    Query& exec(std::initializer_list<Value> params) { return exec(std::vector<Value>(params)); }

    bool next();
    int rowsAffected() const;
    // Id of the row just inserted into a table with an identity column.
    std::int64_t lastInsertId() const;

    bool isNull(const QString& column) const;
    QString text(const QString& column) const;           // NULL gives ""
    std::int64_t integer(const QString& column) const;   // NULL gives 0
    bool flag(const QString& column) const;              // NULL gives false
    core::Decimal decimal(const QString& column) const;  // NULL gives 0, exact
    QDate date(const QString& column) const;             // NULL gives an invalid date
    QDateTime dateTime(const QString& column) const;
    QByteArray bytes(const QString& column) const;
    QVariant value(const QString& column) const;
    QVariant value(int index) const;
    int columnCount() const;
    QString columnName(int index) const;

private:
    int indexOf(const QString& column) const;

    Connection* connection_;
    QString sql_;
    std::unique_ptr<QSqlQuery> query_;
};

// One-statement conveniences.
int execute(Connection& connection, const QString& sql, const std::vector<Value>& params = {});
// First column of the first row, or a null QVariant when there is no row.
QVariant scalar(Connection& connection, const QString& sql, const std::vector<Value>& params = {});

}  // namespace db
