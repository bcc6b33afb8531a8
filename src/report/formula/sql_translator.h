#pragma once

#include "platform/db/backend.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace report {

struct Node;
class Scope;

// A piece of SQL with its '?' values in order.
struct SqlFragment {
    QString sql;
    std::vector<db::Value> values;
    QStringList fields;  // the fields it names
};

// Turns formula trees into SQL conditions. Fields become the columns that
// `columns` names (nullopt: the field is not in the SQL source); constants
// and parameters become bound values, never text.
class SqlTranslator {
public:
    using ColumnLookup = std::function<std::optional<QString>(const QString& field)>;

    SqlTranslator(db::Backend backend, ColumnLookup columns, const Scope& scope);

    // nullopt when some part of the condition has no SQL form (totals, page
    // fields, if-then-else, text arithmetic ...).
    std::optional<SqlFragment> condition(const Node& node) const;

    // The field that `node` holds to one value (field = constant, or a range
    // from a value to that same value), if any.
    std::optional<QString> pinnedField(const Node& node) const;

private:
    class Run;

    db::Backend backend_;
    ColumnLookup columns_;
    const Scope& scope_;
};

// A selection formula split at its top-level "and"s: the parts with an SQL
// form go to the WHERE, the rest are checked on each row read.
struct SelectionPlan {
    std::optional<SqlFragment> where;
    std::vector<const Node*> onRows;
    std::vector<const Node*> pushed;  // the parts in the WHERE
};

// A part that names one of `offIndexes` ("Alias.Column") is written
// +(...): SQLite takes no index for it, and its comparisons keep the
// columns' affinities (a unary plus on the column itself would drop them).
SelectionPlan planSelection(const Node* root, const SqlTranslator& translator, const QStringList& offIndexes = {});

}  // namespace report
