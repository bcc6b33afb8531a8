#pragma once

#include "core/decimal.h"
#include "platform/db/value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace db {

class CellReader;
class Connection;
class Statement;

// A prepared statement with '?' placeholders. exec() binds the values in
// order; the statement is prepared at the first exec and executed again
// with new values after that. Failures throw db::DatabaseError. Rows are read by column name (any case); a column the
// result lacks, or text that is not of the type asked for, throws core::Error. A cell of a row that fails to read
// (a CellReader's own error too) ends the statement's read before the error goes on, as readToEnd() does.
class Query {
public:
    Query(Connection& connection, const QString& sql);
    ~Query();
    Query(Query&&) noexcept;
    Query& operator=(Query&&) noexcept;

    Query& exec(const std::vector<Value>& params = {});
    Query& exec(std::initializer_list<Value> params) { return exec(std::vector<Value>(params)); }

    // A long read: its rows come as the back end finds them, not all at the
    // first next(). SQLite reads so anyway; PostgreSQL sends them row by
    // row. Other statements may run between its rows: on PostgreSQL the
    // rest of the rows is then read into memory first. Rolling back the
    // transaction it runs in ends it (next() throws). Asked before exec.
    Query& streamRows();

    bool next();
    // Reads past the rows left and drops them, ending the statement: a
    // statement kept on a row holds SQLite's read snapshot, so its
    // connection would not see what was written since.
    void readToEnd();
    int rowsAffected() const;
    // Id of the row just inserted into a table with an identity column.
    // On PostgreSQL this is lastval(), the session's latest sequence value:
    // an insert whose trigger takes a number from another sequence reads
    // that one instead.
    std::int64_t lastInsertId() const;

    bool isNull(const QString& column) const;
    QString text(const QString& column) const;           // NULL gives ""
    std::int64_t integer(const QString& column) const;   // NULL gives 0
    bool flag(const QString& column) const;              // NULL gives false
    core::Decimal decimal(const QString& column) const;  // NULL gives 0, exact
    // The same by 0-based position, for reads of many rows.
    bool isNull(int index) const;
    QString text(int index) const;
    std::int64_t integer(int index) const;
    core::Decimal decimal(int index) const;
    QDate date(int index) const;
    QDate date(const QString& column) const;             // NULL gives an invalid date
    QDateTime dateTime(const QString& column) const;
    QByteArray bytes(const QString& column) const;
    QVariant value(const QString& column) const;
    QVariant value(int index) const;
    // The first `count` columns of the current row handed to `reader` in the
    // form the back end holds them (see CellReader), in order, each announced
    // by reader.at(index).
    void readRow(int count, CellReader& reader) const;
    int columnCount() const;
    QString columnName(int index) const;
    // Whether the column is of a number type. PostgreSQL's NUMERIC values
    // arrive as their exact text, which value() hands over as it is.
    bool holdsNumbers(int index) const;

private:
    int indexOf(const QString& column) const;
    // Throws when not on a row or the result has no such column.
    void checkCell(int index) const;
    // Ends the read, then throws core::Error(message).
    [[noreturn]] void cellFailed(const QString& message) const;
    // The rows left read and dropped, for a read that failed: a statement
    // kept on its row would hold SQLite's read snapshot until its next exec.
    void endFailedRead() const;
    // The column of the current row; throws when not on a row.
    QVariant current(int index) const;
    [[noreturn]] void failed();
    [[noreturn]] void notOfType(const QString& column, const char* type) const;
    const std::vector<QString>& columns() const;

    Connection* connection_;
    QString sql_;
    int placeholders_ = 0;
    std::unique_ptr<Statement> statement_;
    // Column names of the current result, read at the first lookup after exec.
    mutable std::vector<QString> columns_;
    mutable bool columnsRead_ = false;
};

// One-statement conveniences.
int execute(Connection& connection, const QString& sql, const std::vector<Value>& params = {});
// First column of the first row, or a null QVariant when there is no row.
QVariant scalar(Connection& connection, const QString& sql, const std::vector<Value>& params = {});
// The same through the connection's kept statement (Connection::prepared),
// read to its end, so no open read lingers between saves.
int executePrepared(Connection& connection, const QString& sql, const std::vector<Value>& params = {});
QVariant scalarPrepared(Connection& connection, const QString& sql, const std::vector<Value>& params = {});

}  // namespace db
