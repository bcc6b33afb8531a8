#pragma once

#include "platform/db/error.h"
#include "platform/db/pg_cell.h"
#include "platform/db/value.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

namespace db {

class Connection;

// A read of one statement's result row by row as the server sends it
// (libpq's single-row mode), values bound: the first rows arrive before the
// server has found the last, and the whole result costs what the statement
// read whole does. The connection can run nothing else meanwhile, so
// before another statement runs it asks the read to take the rest of its
// rows into memory; next() then goes on through them.
class PgRowStream {
public:
    PgRowStream(Connection& connection, const QString& sql);
    ~PgRowStream();
    PgRowStream(const PgRowStream&) = delete;
    PgRowStream& operator=(const PgRowStream&) = delete;

    // Sends the statement and waits for its first row. False, having sent
    // nothing, when the connection is not usable; no other statement may be
    // reading from it.
    bool open(const std::vector<Value>& params);
    bool next();
    bool isOnRow() const { return onRow_; }
    const std::vector<QString>& columnNames() const { return names_; }
    QVariant value(int index) const;
    void read(int index, CellReader& reader) const;
    // The first `count` cells, as Statement::readRow hands them.
    void readRow(int count, CellReader& reader) const;
    QMetaType columnType(int index) const { return pgColumnType(types_[std::size_t(index)]); }

    // Another statement is about to run: the rest of the rows into memory.
    void readRest();
    // The transaction rolls back: the server stops, the rows are gone.
    void drop();
    // Ends the read: outside a transaction the server is told to stop, in
    // one the rest is read and discarded, as a stopped statement would
    // fail the transaction.
    void close();
    // The connection is closing.
    void forget();

private:
    void readCell(std::size_t index, CellReader& reader) const;
    // The next row's result from the server, or null at the end.
    pg_result* receive();
    void finishReceiving();
    void cancel();
    void takeShape(pg_result* result);
    void setRow(pg_result* result);
    void setBufferedRow();
    void clearRow();
    void discardRows();
    void unregister();
    [[noreturn]] void fail(pg_result* result);

    Connection& connection_;
    QString sql_;
    pg_conn* pg_ = nullptr;
    bool receiving_ = false;     // results are still coming on the connection
    bool dropped_ = false;       // ended by a rollback
    bool shaped_ = false;        // names and types taken from the first result
    pg_result* pending_ = nullptr;  // the first row, received by open
    pg_result* row_ = nullptr;      // the current row's own result
    QByteArray bufferedRow_;
    std::deque<QByteArray> buffered_;
    std::optional<DatabaseError> failure_;  // met while reading the rest
    bool onRow_ = false;
    std::vector<QString> names_;
    std::vector<PgType> types_;
    std::vector<const char*> cells_;
    std::vector<int> lengths_;  // -1 for NULL
};

}  // namespace db
