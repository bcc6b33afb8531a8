#pragma once

#include "platform/db/cell_reader.h"
#include "platform/db/value.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace db {

class Connection;

// One statement as a back end runs it, under db::Query. It registers with
// its connection, which releases it before closing; the next exec then
// prepares it again. Failures throw db::DatabaseError.
class Statement {
public:
    // The kind the connection's back end needs.
    static std::unique_ptr<Statement> create(Connection& connection, const QString& sql);

    explicit Statement(Connection& connection);
    virtual ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs with `params` bound in order, leaving the first row (if any)
    // for next().
    virtual void exec(const std::vector<Value>& params) = 0;
    virtual bool next() = 0;
    virtual bool isOnRow() const = 0;
    virtual std::vector<QString> columnNames() const = 0;
    // How many columns the result has, when the back end tells without
    // their names; -1 otherwise.
    virtual int columnCount() const { return -1; }
    // A column of the current row.
    virtual QVariant value(int index) const = 0;
    // The same handed to `reader`.
    virtual void read(int index, CellReader& reader) const { reader.variant(value(index)); }
    // The first `count` cells of the current row, each announced by
    // reader.at(index): one call a row for a long read.
    virtual void readRow(int count, CellReader& reader) const = 0;
    // Whether the result's column is of a number type (a driver may hand
    // exact ones over as text).
    virtual bool holdsNumbers(int index) const = 0;
    virtual int rowsAffected() const = 0;
    virtual std::int64_t lastInsertId() const = 0;
    // Frees what the back end holds for the statement.
    virtual void release() = 0;
    // Asks for rows as the back end finds them (see Query::streamRows).
    virtual void streamRows() {}

protected:
    Connection& connection_;
};

}  // namespace db
