#include "database/document_number.h"

#include "core/error.h"
#include "core/text_hash.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace database {

namespace {

// The highest number taken in one scope, by one statement.
struct HighestQuery {
    QString table;
    QString column;
    QString sql;
    QString rows;  // its FROM and WHERE
    std::vector<db::Value> values;
};

// The values of the scope's conditions, in order.
std::vector<db::Value> scopeValues(const NumberScope& scope)
{
    std::vector<db::Value> values;
    for (const auto& [field, value] : scope.scope) {
        if (value.isNull())
            throw core::Error(QString("The numbering of %1 has no value for %2.").arg(scope.table, field));
        values.push_back(value);
    }
    for (const auto& [expression, value] : scope.expressions)
        values.push_back(value);
    return values;
}

HighestQuery highestQuery(const db::Dialect& dialect, const NumberScope& scope)
{
    HighestQuery made{scope.table, scope.numberColumn, {}, {}, scopeValues(scope)};
    QStringList conditions;
    for (const auto& [field, value] : scope.scope)
        conditions << dialect.quoteIdentifier(field) + " = ?";
    for (const auto& [expression, value] : scope.expressions)
        conditions << expression + " = ?";
    QString number = dialect.quoteIdentifier(scope.numberColumn);
    if (scope.digitsAtEnd > 0)
        number = QString("SUBSTR(%1, LENGTH(%1) - %2, %3)").arg(number).arg(scope.digitsAtEnd - 1).arg(scope.digitsAtEnd);
    made.rows = " FROM " + dialect.quoteIdentifier(scope.table);
    if (!conditions.isEmpty())
        made.rows += " WHERE " + conditions.join(" AND ");
    made.sql = QString("SELECT MAX(%1)").arg(number) + made.rows;
    return made;
}

// Reads the next number of one scope: the highest taken plus one, above
// the numbers that other tables name too.
class NumberCounter {
public:
    NumberCounter(db::Connection& connection, const NumberScope& scope, std::int64_t first)
        : connection_(connection), first_(first)
    {
        queries_.push_back(highestQuery(connection.dialect(), scope));
        for (const NumberScope& other : scope.alsoCounted)
            queries_.push_back(highestQuery(connection.dialect(), other));
    }

    std::int64_t next() const
    {
        std::int64_t number = first_;
        for (const HighestQuery& query : queries_) {
            const QVariant highest = db::scalarPrepared(connection_, query.sql, query.values);
            if (highest.isNull())
                continue;
            bool whole = false;
            const std::int64_t taken = highest.toLongLong(&whole);
            if (!whole)
                throw core::Error(QString("The number column %1 of %2 holds \"%3\", not a whole number.")
                                      .arg(query.column, query.table, highest.toString()));
            number = std::max(taken + 1, number);
        }
        return number;
    }

private:
    db::Connection& connection_;
    std::int64_t first_;
    std::vector<HighestQuery> queries_;
};

void lockScope(db::Connection& connection, const NumberScope& scope)
{
    if (connection.backend() != db::Backend::PostgreSQL)
        return;
    db::executePrepared(connection, "SELECT pg_advisory_xact_lock(?)",
                        {static_cast<long long>(numberScopeLockKey(scope))});
}

// Inserts under `number`, and under the next free one each time another
// writer turns out to hold it; the caller holds the scope's lock.
std::int64_t insertFrom(db::Connection& connection, const NumberScope& scope, const NumberCounter& counter,
                        const std::function<void(std::int64_t)>& insert, std::int64_t number)
{
    for (int attempt = 1;; ++attempt) {
        db::Savepoint savepoint(connection);
        try {
            insert(number);
            savepoint.release();
            return number;
        } catch (const db::DatabaseError& error) {
            if (!error.isUniqueViolation())
                throw;
            savepoint.rollback();
            const std::int64_t next = counter.next();
            // Nobody has taken the number meanwhile: the clash is on another
            // key, and trying the same number again cannot help.
            if (next <= number)
                throw;
            if (attempt == kNumberAttempts)
                throw core::Error(QString("Could not take a new number for %1 after %2 attempts.")
                                      .arg(scope.table)
                                      .arg(kNumberAttempts));
            number = next;
        }
    }
}

// The insert that takes the scope's next number itself. Its text follows
// from the names alone, and a save writes the same names every time, so
// it is made once per thread for each set of them.
QString numberedInsertSql(const db::Connection& connection, const NumberScope& scope, const db::Fields& fields)
{
    QString key = scope.table + QChar(0x1f) + scope.numberColumn;
    for (const auto& [column, value] : fields)
        key += QChar(0x1f) + column;
    key += QChar(0x1e);
    for (const auto& [field, value] : scope.scope)
        key += QChar(0x1f) + field;
    for (const auto& [expression, value] : scope.expressions)
        key += QChar(0x1f) + expression;
    key += QChar(0x1e) + QString::number(int(connection.backend()));
    thread_local QHash<QString, QString> made;
    QString& sql = made[key];
    if (!sql.isEmpty())
        return sql;
    const db::Dialect& dialect = connection.dialect();
    const QString number = dialect.quoteIdentifier(scope.numberColumn);
    QStringList columns;
    for (const auto& [column, value] : fields)
        columns << dialect.quoteIdentifier(column);
    columns << number;
    sql = QString("INSERT INTO %1 (%2) VALUES (%3(SELECT CASE WHEN MAX(%4) >= ? THEN MAX(%4) + 1 ELSE ? END%5))"
                  " ON CONFLICT DO NOTHING RETURNING %4")
              .arg(dialect.quoteIdentifier(scope.table), columns.join(", "), QString("?, ").repeated(fields.size()),
                   number, highestQuery(dialect, scope).rows);
    return sql;
}

}  // namespace

// Saves that number in the same scope queue behind each other until the
// first one commits, as SQLite's write lock makes them do: without this,
// a workstation that loses one race on PostgreSQL starts every retry a
// step behind the winner and can lose them all. The key is a stable hash
// of the scope; two scopes sharing a key only wait for each other.
std::int64_t numberScopeLockKey(const NumberScope& scope)
{
    QString name = scope.table;
    for (const auto& [field, value] : scope.scope)
        name += QChar(0x1f) + field + QChar(0x1f) + value.toVariant(db::Backend::PostgreSQL).toString();
    for (const auto& [expression, value] : scope.expressions)
        name += QChar(0x1f) + expression + QChar(0x1f) + value.toVariant(db::Backend::PostgreSQL).toString();
    return static_cast<std::int64_t>(core::fnv1a(name.toLower().toUtf8()));
}

std::int64_t nextNumber(db::Connection& connection, const NumberScope& scope, std::int64_t first)
{
    return NumberCounter(connection, scope, first).next();
}

std::int64_t insertWithNextNumber(db::Connection& connection, const NumberScope& scope,
                                  const std::function<void(std::int64_t)>& insert, std::int64_t first)
{
    const NumberCounter counter(connection, scope, first);
    lockScope(connection, scope);
    return insertFrom(connection, scope, counter, insert, counter.next());
}

std::int64_t insertRowWithNextNumber(db::Connection& connection, const NumberScope& scope, const db::Fields& fields,
                                     std::int64_t first, ScopeLock lock, const WrittenWithNumber* along)
{
    const db::Dialect& dialect = connection.dialect();
    const auto insert = [&](std::int64_t number) {
        QStringList columns{dialect.quoteIdentifier(scope.numberColumn)};
        std::vector<db::Value> values{static_cast<long long>(number)};
        for (const auto& [column, value] : fields) {
            columns << dialect.quoteIdentifier(column);
            values.push_back(value);
        }
        db::executePrepared(connection,
                            QString("INSERT INTO %1 (%2) VALUES (?%3)")
                                .arg(dialect.quoteIdentifier(scope.table), columns.join(", "),
                                     QString(", ?").repeated(fields.size())),
                            values);
    };
    if (scope.digitsAtEnd > 0 || !scope.alsoCounted.empty()) {
        if (along)
            db::executePrepared(connection, along->with + QStringLiteral(" SELECT 1"), along->values);
        return insertWithNextNumber(connection, scope, insert, first);
    }
    // Behind the scope's other saves, the number as NumberCounter takes it,
    // inside the insert; a row that clashes (with a writer numbering some
    // other way) is left out and the insert returns nothing.
    if (lock == ScopeLock::Take)
        lockScope(connection, scope);
    std::vector<db::Value> values;
    values.reserve((along ? along->values.size() : 0) + fields.size() + 2 + scope.scope.size() +
                   scope.expressions.size());
    if (along)
        values.insert(values.end(), along->values.begin(), along->values.end());
    for (const auto& [column, value] : fields)
        values.push_back(value);
    values.insert(values.end(), {static_cast<long long>(first), static_cast<long long>(first)});
    for (db::Value& value : scopeValues(scope))
        values.push_back(std::move(value));
    const QString insertSql = numberedInsertSql(connection, scope, fields);
    const QVariant taken =
        db::scalarPrepared(connection, along ? along->with + QLatin1Char(' ') + insertSql : insertSql, values);
    if (!taken.isNull())
        return taken.toLongLong();
    return insertWithNextNumber(connection, scope, insert, first);
}

std::int64_t insertWithTypedNumber(db::Connection& connection, const NumberScope& scope,
                                   const std::function<void(std::int64_t)>& insert, std::int64_t typed)
{
    const NumberCounter counter(connection, scope, 1);
    lockScope(connection, scope);
    return insertFrom(connection, scope, counter, insert, typed);
}

}  // namespace database
