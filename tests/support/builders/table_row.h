#pragma once

#include "platform/db/row_writer.h"
#include "platform/db/value.h"

#include <QString>

#include <utility>

namespace db {
class Connection;
}

namespace testsupport {

// One row of a table that a test seeds: the columns it names, each once,
// written with bound values. The builders below start from one of these.
class TableRow {
public:
    explicit TableRow(QString table, db::Fields fields = {});

    // Sets a column, replacing the value it had.
    void set(const QString& column, db::Value value);
    void insert(db::Connection& connection) const;

private:
    QString table_;
    db::Fields fields_;
};

// The base of a typed builder: its setters name a column through set() and
// return the builder, so a test chains only what it cares about.
template <class Self>
class RowBuilder {
public:
    void insert(db::Connection& connection) const { row_.insert(connection); }

protected:
    explicit RowBuilder(TableRow row) : row_(std::move(row)) {}
    Self& set(const QString& column, db::Value value)
    {
        row_.set(column, std::move(value));
        return static_cast<Self&>(*this);
    }

private:
    TableRow row_;
};

}  // namespace testsupport
