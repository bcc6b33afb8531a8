#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace report {

// A SQLite view of one table left-joined to others by equal columns (as
// PSCUSV: a customer, his type's control account, its sub-ledger row), as
// the tables it reads. SQLite folds a view into a statement everywhere but
// on the right of a left join: there it first builds the whole view, every
// row of it, and indexes it for the join. Joined by its tables instead, the
// view's rows come by the links alone; a row of the report without a match
// still gets nulls, since every condition of the view's joins is an
// equality, which no null meets.
struct ViewExpansion {
    struct Table {
        QString table;  // as the view names it
        QString alias;  // the view's own alias of it
        // The view's own conditions of its join, "alias.column" pairs joined
        // by '='; none for the first table.
        std::vector<std::pair<QString, QString>> on;
    };
    struct Column {
        QString name;   // as the view names it
        QString alias;  // of the table it comes from
        QString column;
    };
    std::vector<Table> tables;
    std::vector<Column> columns;

    const Column* column(const QString& name) const;
};

// The view's tables when `view` is a SQLite view of that form, nothing
// otherwise (a table, a view of any other form, another back end).
std::optional<ViewExpansion> expandedView(db::Connection& connection, const QString& view);

// The same, from the text of the view's CREATE VIEW statement.
std::optional<ViewExpansion> readViewDefinition(const QString& createView);

}  // namespace report
