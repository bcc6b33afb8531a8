#pragma once

#include "platform/db/connection.h"
#include "platform/db/value.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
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
};

// Runs a statement without values on the connection's own handle
// (sqlite3_exec, PQexec): BEGIN and COMMIT of a bare transaction.
void bareExecute(db::Connection& connection, const char* sql);

// Reads every cell of the statement's row in the type it is stored in;
// the count of cells that are not null.
int readSqliteCells(sqlite3_stmt* statement, int columns);
// Binds a value to a SQLite statement as the bare reads do; a text is bound
// from `text`, which must outlive the binding (kept for the next run).
void bindSqlite(sqlite3_stmt* statement, int column, const db::Value& value, QByteArray& text);

}  // namespace bench
