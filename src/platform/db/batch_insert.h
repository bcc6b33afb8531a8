#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db {

class Connection;
class Query;

// Rows of one table written many to a statement, each statement text kept
// on the connection (Connection::prepared): a few round trips and parses
// instead of one a row. Table and column names come from the code; values
// are bound. Rows are held until a batch is full or flush() is called;
// rows not flushed are dropped, never written from the destructor, and so
// are those of a write that failed.
class BatchInsert {
public:
    BatchInsert(Connection& connection, const QString& table, const QStringList& columns);

    // One value per column, in the columns' order.
    void add(std::vector<Value> row);
    void flush();
    // flush(), with `statement` (an UPDATE or DELETE of another table, its
    // values bound) written along: on PostgreSQL as a WITH of the rows'
    // last insert, one round trip for both; else, or without rows held,
    // run on its own before them.
    void flushWith(const QString& statement, const std::vector<Value>& values);
    // The rows held as "`name` AS (INSERT …)", a part of a WITH of the
    // caller's statement (PostgreSQL), their values appended to `values`;
    // they are no longer held. Empty when none are.
    QString takeAsWith(const QString& name, std::vector<Value>& values);

private:
    // The held rows in one statement, after `leading` (whose values, if
    // any, lead values_).
    void write(int rows, const QString& leading = {});
    QString insertText(int rows) const;

    Connection& connection_;
    QString table_;
    QStringList columns_;
    int rowsAStatement_;
    std::vector<Value> values_;
    int rows_ = 0;
    Query* fullBatch_ = nullptr;  // kept by the connection
};

}  // namespace db
