#pragma once

#include "platform/db/value.h"

#include <QString>

#include <memory>
#include <vector>

class QSqlQuery;

namespace db {

class Connection;

// A read through a cursor of the running PostgreSQL transaction, fetched in
// batches: the first rows arrive before the server has found the last, and
// other statements may run on the connection between them. Qt's driver
// reads a result with bound values whole before its first row, and drops
// the rest of one it reads row by row once another statement runs.
class PgCursor {
public:
    PgCursor(Connection& connection, const QString& sql);
    ~PgCursor();
    PgCursor(const PgCursor&) = delete;
    PgCursor& operator=(const PgCursor&) = delete;

    // Declares the cursor with `params` bound and fetches the first batch.
    // False, having run nothing, outside a transaction or while the driver
    // is still reading another result.
    bool open(const std::vector<Value>& params);
    // Moves to the next row, fetching the next batch when this one is read.
    bool next();
    // The batch on its current row.
    const QSqlQuery& rows() const { return *batch_; }
    // Closes the cursor when the transaction level it was declared in still
    // runs unharmed; otherwise its end took the cursor with it.
    void close();
    // Forgets the cursor: the connection is closing.
    void forget();

private:
    void declare(const std::vector<Value>& params);
    void fetch();
    [[noreturn]] void fail(const QString& nativeCode, const QString& message);

    Connection& connection_;
    QString sql_;
    QString name_;
    std::unique_ptr<QSqlQuery> batch_;
    bool declared_ = false;
    unsigned epoch_ = 0;
    int batchSize_ = 0;
    int rowsInBatch_ = 0;
};

}  // namespace db
