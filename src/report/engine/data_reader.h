#pragma once

#include "platform/db/value.h"
#include "report/engine/row_set.h"
#include "report/engine/view_expansion.h"

#include <QStringList>

#include <map>
#include <memory>
#include <optional>

namespace db {
class Connection;
}

namespace report {

class FormulaSet;
class ReportScope;
class RowStream;
struct ReportDefinition;

// Opens the rows of one report run. For tables and select statements the
// database does the work: only the fields the report uses are read, the
// parts of the selection formula that have an SQL form become a WHERE with
// bound values, and groups and sorts an ORDER BY. Procedures and given
// result sets are filtered and sorted in memory.
class DataReader {
public:
    DataReader(const ReportDefinition& definition, const FormulaSet& formulas, const ReportScope& scope);

    // `given`: a caller's rows in place of the report's source.
    std::unique_ptr<RowStream> open(db::Connection& connection, std::optional<RowSet> given);

    // The statement of the last open(), for tests and the benchmark.
    const QString& statement() const { return statement_; }
    const std::vector<db::Value>& statementValues() const { return values_; }

private:
    std::unique_ptr<RowStream> openSql(db::Connection& connection);
    std::unique_ptr<RowStream> openRows(RowSet rows);
    std::optional<QString> sqlColumn(const QString& field, const db::Connection& connection) const;
    // The column as the links and the ORDER BY name it: '+' before it where
    // it is kept off the indexes (parent_links.h).
    std::optional<QString> plannedColumn(const QString& field, const db::Connection& connection) const;
    QString fromClause(const db::Connection& connection, std::vector<db::Value>& values) const;
    // The left-joined views that SQLite reads better by their tables
    // (view_expansion.h), by the alias of each, lower case.
    void expandViews(db::Connection& connection);
    // "alias$viewAlias" of a table of an expanded view.
    static QString expandedAlias(const QString& alias, const QString& viewAlias);
    // A select statement of the report as a table named `name`, its
    // parameters bound in order into `values`.
    QString selectClause(const QString& text, const QString& name, const db::Connection& connection,
                         std::vector<db::Value>& values) const;

    const ReportDefinition& definition_;
    const FormulaSet& formulas_;
    const ReportScope& scope_;
    QString statement_;
    std::vector<db::Value> values_;
    QStringList offIndexes_;  // fields, "Alias.Column"
    std::map<QString, ViewExpansion> expanded_;
};

}  // namespace report
