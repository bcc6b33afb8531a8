#pragma once

#include "platform/db/connection.h"
#include "platform/db/value.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

struct pg_conn;
struct sqlite3_stmt;

namespace bench {

// One row of a bare statement's result: each cell as a number, a text or
// a null.
class BareRow {
public:
    virtual bool isNull(int column) const = 0;
    virtual double number(int column) const = 0;
    virtual QString text(int column) const = 0;
    // A text cell's UTF-8 as the back end holds it, valid until the next row.
    virtual std::string_view bytes(int column) const = 0;

protected:
    ~BareRow() = default;
};

// The fastest bare way to run a statement again and again: prepared once on
// the connection's own handle (sqlite3_prepare on SQLite, PQprepare on
// PostgreSQL, one round trip an execution), values bound, every cell of
// every row read in the type the back end holds it.
class BareStatement {
public:
    BareStatement(db::Connection& connection, const QString& sql);
    ~BareStatement();
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;

    // Runs with `values` bound in order, handing each row to `row` (a write
    // hands none).
    void run(const std::vector<db::Value>& values, const std::function<void(const BareRow&)>& row = {});
    // The rows the last run wrote.
    int changed() const { return changed_; }

    // Runs with `values` bound in order and reads every cell of at most
    // `rows` rows, without a call a row: the count of cells that are not
    // null.
    std::int64_t read(const std::vector<db::Value>& values, int rows = std::numeric_limits<int>::max());

private:
    void runSqlite(const std::vector<db::Value>& values, const std::function<void(const BareRow&)>& row);
    void runPostgres(const std::vector<db::Value>& values, const std::function<void(const BareRow&)>& row);

    db::Connection& connection_;
    sqlite3_stmt* sqlite_ = nullptr;
    pg_conn* pg_ = nullptr;
    QByteArray name_;  // of the statement prepared on the server
    std::vector<QByteArray> texts_;  // the bound texts, as UTF-8
    int changed_ = 0;
};

// Rows of one table written bare as the stores write a document's lines:
// `rowsAStatement` rows to a multi-row INSERT, each text prepared once and
// kept (the shorter last one by its count) for the next document.
class BareInsert {
public:
    BareInsert(db::Connection& connection, const QString& table, const QStringList& columns, int rowsAStatement);
    // The same, every row added until the flush in one statement led by
    // `head` (PostgreSQL: another write, as a writable WITH), whose values
    // the flush takes, before the rows'.
    BareInsert(db::Connection& connection, const QString& table, const QStringList& columns, int rowsAStatement,
               const QString& head);

    // One value per column, in the columns' order.
    void add(const std::vector<db::Value>& row);
    void flush(const std::vector<db::Value>& headValues = {});

private:
    db::Connection& connection_;
    QString head_;
    QString table_;
    QStringList columns_;
    int rowsAStatement_;
    std::vector<db::Value> values_;
    std::map<int, std::unique_ptr<BareStatement>> statements_;  // by their count of rows
};

// One item's stock at one location up to a day, in stock units, each kind
// of line summed by its item index (per kind on SQLite, as its index hands
// the rows over; all rows at once on PostgreSQL), the signs of the ledger.
// The day is the line's copy of its header's, which the index holds: on the
// header's, a kept statement's plan hashes every header of the location.
// Values: bareItemStockValues.
QString bareItemStockSql(db::Backend backend);
std::vector<db::Value> bareItemStockValues(const QString& itemId, int locId, const QDate& day);

// Runs a statement without values on the connection's own handle
// (sqlite3_exec, PQexec): BEGIN and COMMIT of a bare transaction.
void bareExecute(db::Connection& connection, const char* sql);

// Reads every cell of the statement's row in the type it is stored in;
// the count of cells that are not null.
int readSqliteCells(sqlite3_stmt* statement, int columns);
// The text as UTF-8 into `utf8`, whose buffer is kept from run to run: an
// ASCII text, as codes are, is copied without a new allocation.
void toUtf8(const QString& text, QByteArray& utf8);
// Binds a value to a SQLite statement as the bare reads do; a text is bound
// from `text`, which must outlive the binding (kept for the next run).
void bindSqlite(sqlite3_stmt* statement, int column, const db::Value& value, QByteArray& text);

}  // namespace bench
