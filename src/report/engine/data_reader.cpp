/*
 * Turns a report definition into a stream of rows with one slot for each field of the formula
 * catalogue. Rows handed in and rows from a procedure go through openRows, which maps their
 * columns to the slots; tables and select statements go through openSql. That path expands views
 * first, then plans the selection, then writes joins and sort, because column names depend on
 * expanded_ and offIndexes_ as the earlier steps left them. Conditions and sorting that the
 * statement does not cover are applied to the rows afterwards.
 */
#include "report/engine/data_reader.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "report/engine/field_catalog.h"
#include "report/engine/formula_set.h"
#include "report/engine/memory_row_source.h"
#include "report/engine/parent_links.h"
#include "report/engine/procedure_catalog.h"
#include "report/engine/read_ahead_rows.h"
#include "report/engine/report_scope.h"
#include "report/engine/row_stream.h"
#include "report/engine/select_statement.h"
#include "report/engine/sql_row_source.h"
#include "report/formula/node.h"
#include "report/formula/sql_translator.h"
#include "report/model/report_definition.h"

#include <QRegularExpression>

namespace report {

namespace {

// Whether a second connection to the SQLite file sees what this one sees:
// not inside a transaction of its own, nor with temporary tables or other
// files attached, and not a database in memory.
bool sqliteReadableElsewhere(db::Connection& connection)
{
    // Changes not yet committed are seen by this connection alone, so another would read older
    // rows.
    if (connection.inTransaction())
        return false;
    // Adds three counts that are all zero for a plain file: attached databases, temporary objects,
    // and a main database without a file name, which is how SQLite lists one held in memory.
    db::Query others(connection, QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp'))"
        " + (SELECT COUNT(*) FROM sqlite_temp_master)"
        " + (SELECT COUNT(*) FROM pragma_database_list WHERE name = 'main' AND file = '')"));
    others.exec();
    return others.next() && others.decimal(0).isZero();
}

// Group keys come first and ascending, so that the rows of a group arrive together; the report's
// own sorts then order the rows within the innermost group. A sort that has no key is left out.
std::vector<SortKey> sortKeys(const ReportDefinition& d, const FormulaSet& f)
{
    std::vector<SortKey> keys;
    for (std::size_t i = 0; i < d.groups.size(); ++i)
        keys.push_back({f.groupKey(int(i)), false});
    for (std::size_t i = 0; i < d.sorts.size(); ++i) {
        if (f.sortKey(int(i)))
            keys.push_back({f.sortKey(int(i)), d.sorts[i].descending});
    }
    return keys;
}

}  // namespace

DataReader::DataReader(const ReportDefinition& definition, const FormulaSet& formulas, const ReportScope& scope)
    : definition_(definition), formulas_(formulas), scope_(scope)
{
}

std::unique_ptr<RowStream> DataReader::open(db::Connection& connection, std::optional<RowSet> given)
{
    // Emptied before anything can fail, so that an open that throws or works on given rows does
    // not leave the statement of an earlier one behind.
    statement_.clear();
    values_.clear();
    // Rows handed in take the place of whatever source the definition names, and the connection is
    // not used.
    if (given)
        return openRows(std::move(*given));
    if (definition_.source.kind != DataSource::Kind::Procedure)
        return openSql(connection);
    const ProcedureCatalog::Procedure* procedure = ProcedureCatalog::find(definition_.source.name);
    if (!procedure)
        throw core::Error(QStringLiteral("%1: the database has no procedure %2")
                              .arg(definition_.fileName, definition_.source.name));
    connection.ensureOpen();
    // No row has been read yet, so the arguments are evaluated against an empty one and draw on
    // the scope. An argument without a formula is passed as an empty value, which keeps those
    // after it in their positions.
    std::vector<Value> arguments;
    for (const NodePtr& a : formulas_.procedureArguments())
        arguments.push_back(a ? evaluate(*a, Row(), scope_) : Value());
    return openRows((*procedure)(connection, arguments));
}

// Gives the quoted SQL name of a report field, or nothing when the report does not read its table.
// A select source counts as one table under the source's name. For an expanded view the name is
// that of the underlying column: field S.Qty, which view S reads as column Quantity of its table
// d, becomes S$d.Quantity, each part quoted.
std::optional<QString> DataReader::sqlColumn(const QString& field, const db::Connection& connection) const
{
    const QString table = FieldCatalog::tableOf(field);
    const QString column = FieldCatalog::columnOf(field);
    const db::Dialect& dialect = connection.dialect();
    if (definition_.source.kind == DataSource::Kind::Select) {
        if (!FieldCatalog::sameName(table, definition_.source.name))
            return std::nullopt;
        return dialect.quoteIdentifier(definition_.source.name) + u'.' + dialect.quoteIdentifier(column);
    }
    for (const SourceTable& t : definition_.source.tables) {
        if (!FieldCatalog::sameName(table, t.alias))
            continue;
        // expandViews stores its keys in lower case, so a lookup has to lower the alias too.
        const auto expanded = expanded_.find(t.alias.toLower());
        if (expanded == expanded_.end())
            return dialect.quoteIdentifier(t.alias) + u'.' + dialect.quoteIdentifier(column);
        const ViewExpansion::Column* c = expanded->second.column(column);
        if (!c)
            return std::nullopt;
        return dialect.quoteIdentifier(expandedAlias(t.alias, c->alias)) + u'.' + dialect.quoteIdentifier(c->column);
    }
    return std::nullopt;
}

// Puts the report's alias before the view's, so that one view joined twice as A and B gives its
// table d two separate names, A$d and B$d.
QString DataReader::expandedAlias(const QString& alias, const QString& viewAlias)
{
    return alias + u'$' + viewAlias;
}

// Decides which left-joined views are joined as the tables they read instead of by name. A view
// that does not suit is simply not entered in expanded_, and sqlColumn and fromClause then treat
// it as an ordinary table.
void DataReader::expandViews(db::Connection& connection)
{
    // Cleared before the early return, so that sqlColumn cannot apply the expansions of an earlier
    // open to another database.
    expanded_.clear();
    if (connection.backend() != db::Backend::SQLite || definition_.source.kind != DataSource::Kind::Tables)
        return;
    const auto& tables = definition_.source.tables;
    // Starts at 1 because the first table begins the FROM clause and has no join of its own to
    // replace.
    for (std::size_t i = 1; i < tables.size(); ++i) {
        const SourceTable& t = tables[i];
        if (t.join != SourceTable::Join::Left || !t.statement.isEmpty())
            continue;
        const std::optional<ViewExpansion> view = expandedView(connection, t.table);
        if (!view)
            continue;
        // Every field of it is a column of the view, and the links reach the
        // view's first table: the others join by the view's own conditions.
        const auto own = [&](const QString& field) {
            return FieldCatalog::sameName(FieldCatalog::tableOf(field), t.alias);
        };
        bool suits = true;
        for (const QString& field : formulas_.fields().fields())
            suits = suits && (!own(field) || view->column(FieldCatalog::columnOf(field)));
        for (const auto& [left, right] : t.links) {
            for (const QString& field : {left, right}) {
                if (!own(field))
                    continue;
                const ViewExpansion::Column* c = view->column(FieldCatalog::columnOf(field));
                // fromClause puts the report's links on the view's first table only, so a link
                // that reaches one of the others would name a table not yet joined at that point.
                suits = suits && c && FieldCatalog::sameName(c->alias, view->tables.front().alias);
            }
        }
        if (suits)
            expanded_.emplace(t.alias.toLower(), *view);
    }
}

// The unary plus leaves the value unchanged, but SQLite does not use an index for a column written
// that way. The result depends on offIndexes_, so joins and sort may be written only after openSql
// has filled it.
std::optional<QString> DataReader::plannedColumn(const QString& field, const db::Connection& connection) const
{
    const auto column = sqlColumn(field, connection);
    if (column && offIndexes_.contains(field, Qt::CaseInsensitive))
        return u'+' + *column;
    return column;
}

QString DataReader::selectClause(const QString& text, const QString& name, const db::Connection& connection,
                                 std::vector<db::Value>& values) const
{
    // Parameters in the statement are bound like every other value.
    static const QRegularExpression parameter(QStringLiteral("\\{\\?\\s*([^}]+?)\\s*\\}"));
    QString statement;
    qsizetype from = 0;
    // Placeholders are positional, so each value is appended as its mark is replaced: "a = {?X}
    // AND b = {?Y}" becomes "a = ? AND b = ?" with the values of X and Y in that order. A
    // parameter used twice is bound twice.
    for (auto it = parameter.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!definition_.parameter(m.captured(1)))
            throw core::Error(QStringLiteral("%1, select statement: the report has no parameter {?%2}")
                                  .arg(definition_.fileName, m.captured(1)));
        statement += text.mid(from, m.capturedStart() - from) + u'?';
        values.push_back(scope_.parameter(m.captured(1)).toDbValue());
        from = m.capturedEnd();
    }
    // Adds what follows the last parameter; without parameters from is still 0 and this is the
    // whole text.
    statement += text.mid(from);
    // The statement runs inside one SELECT; a ';' outside its texts would
    // end that and let another statement follow.
    const SelectStatement select = readSelectStatement(statement, connection.backend());
    if (select.fault == SelectStatement::Fault::SecondStatement)
        throw core::Error(
            QStringLiteral("%1, select statement: a report's statement is one SELECT; no statement may follow a ';'")
                .arg(definition_.fileName));
    if (select.fault == SelectStatement::Fault::UnclearText)
        throw core::Error(QStringLiteral("%1, select statement: a text with a backslash leaves unclear whether a"
                                         " ';' after it ends the statement")
                              .arg(definition_.fileName));
    // On a line of its own, so that a "--" comment in the statement ends with it.
    return QStringLiteral("(%1\n) AS %2").arg(select.text, connection.dialect().quoteIdentifier(name));
}

// Writes the tables in the order of the definition, which has to name a table before another one's
// links refer to it. Values of embedded statements are appended to values in the order their
// placeholders appear in the text.
QString DataReader::fromClause(const db::Connection& connection, std::vector<db::Value>& values) const
{
    const db::Dialect& dialect = connection.dialect();
    const DataSource& source = definition_.source;
    if (source.kind == DataSource::Kind::Select)
        return selectClause(source.statement, source.name, connection, values);
    if (source.tables.empty())
        throw core::Error(QStringLiteral("%1: the report names no table to read").arg(definition_.fileName));
    QString from;
    for (const SourceTable& t : source.tables) {
        const QString named = t.statement.isEmpty()
            ? dialect.quoteIdentifier(t.table) + QStringLiteral(" AS ") + dialect.quoteIdentifier(t.alias)
            : selectClause(t.statement, t.alias, connection, values);
        // The first table opens the clause, so its join kind and links are not looked at.
        if (from.isEmpty()) {
            from = named;
            continue;
        }
        QStringList on;
        for (const auto& [left, right] : t.links) {
            // The joined table's own column keeps its index: the link comes by it.
            const auto column = [&](const QString& field) {
                // When Lines is joined by Orders.Id = Lines.OrderId, OrderId is written plainly,
                // while Orders.Id gets the plus if it is listed in offIndexes_.
                return FieldCatalog::sameName(FieldCatalog::tableOf(field), t.alias) ? sqlColumn(field, connection)
                                                                       : plannedColumn(field, connection);
            };
            const auto l = column(left);
            const auto r = column(right);
            if (!l || !r)
                throw core::Error(QStringLiteral("%1: link %2 = %3 names a table the report does not read")
                                      .arg(definition_.fileName, left, right));
            on << QStringLiteral("%1 = %2").arg(*l, *r);
        }
        const auto expanded = expanded_.find(t.alias.toLower());
        if (expanded == expanded_.end()) {
            from += (t.join == SourceTable::Join::Left ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" INNER JOIN "))
                + named + QStringLiteral(" ON ") + on.join(QStringLiteral(" AND "));
            continue;
        }
        // The view's first table by the links, the others by the view's own
        // conditions.
        for (const ViewExpansion::Table& v : expanded->second.tables) {
            // Splits a name of the view at its first dot: under alias S, "d.ItemID" becomes
            // S$d.ItemID, each part quoted.
            const auto qualified = [&](const QString& name) {
                return dialect.quoteIdentifier(expandedAlias(t.alias, name.section(u'.', 0, 0))) + u'.'
                    + dialect.quoteIdentifier(name.section(u'.', 1));
            };
            // A table without conditions of its own is joined by the report's links; for the
            // others those are dropped, as the view's conditions tie them to its tables.
            QStringList joined = on;
            if (!v.on.empty()) {
                joined.clear();
                for (const auto& [left, right] : v.on)
                    joined << QStringLiteral("%1 = %2").arg(qualified(left), qualified(right));
            }
            // expandViews takes left joins alone, so the view's tables are left-joined as well and
            // a row without a match is kept.
            from += QStringLiteral(" LEFT JOIN ") + dialect.quoteIdentifier(v.table) + QStringLiteral(" AS ")
                + dialect.quoteIdentifier(expandedAlias(t.alias, v.alias)) + QStringLiteral(" ON ")
                + joined.join(QStringLiteral(" AND "));
        }
    }
    return from;
}

// Builds the statement, binds its values and picks who reads the rows. The sequence matters:
// expanded_ must be current before the first column is named, and offIndexes_ before the FROM and
// ORDER BY texts are written.
std::unique_ptr<RowStream> DataReader::openSql(db::Connection& connection)
{
    expandViews(connection);
    const FieldCatalog& catalog = formulas_.fields();
    QStringList columns;
    // Columns are selected in catalogue order, since a value's position in the row is the slot its
    // field is read from.
    for (const QString& field : catalog.fields()) {
        const auto column = sqlColumn(field, connection);
        if (!column)
            throw core::Error(QStringLiteral("%1: field {%2} names table %3, which the report does not read")
                                  .arg(definition_.fileName, field, FieldCatalog::tableOf(field)));
        columns << *column;
    }
    const SqlTranslator translator(
        connection.backend(), [&](const QString& field) { return sqlColumn(field, connection); }, scope_);
    // Planned first with the indexes left alone, because parentLinksOffIndexes judges by that plan
    // which fields to keep off theirs. A second plan is made only if it names some.
    SelectionPlan plan = planSelection(formulas_.selection(), translator);
    offIndexes_ = parentLinksOffIndexes(definition_.source, plan, translator, connection);
    if (!offIndexes_.isEmpty())
        plan = planSelection(formulas_.selection(), translator, offIndexes_);

    std::vector<db::Value> values;
    // A report that uses no field still needs its rows, so a constant takes the place of the
    // column list.
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(columns.isEmpty() ? QStringLiteral("1") : columns.join(QStringLiteral(", ")),
                           fromClause(connection, values));
    // The values of the WHERE clause go after those that fromClause added, matching the order of
    // the placeholders in the text.
    if (plan.where) {
        sql += QStringLiteral(" WHERE ") + plan.where->sql;
        values.insert(values.end(), plan.where->values.begin(), plan.where->values.end());
    }

    const std::vector<SortKey> keys = sortKeys(definition_, formulas_);
    QStringList order;
    // The sort is left to SQL entirely or not at all: if the first key is a column and the second
    // a formula, the order collected so far is dropped and the rows are sorted after reading.
    for (const SortKey& k : keys) {
        const auto column = k.key->kind == Node::Kind::Field ? plannedColumn(k.key->name, connection) : std::nullopt;
        if (!column) {
            order.clear();
            break;
        }
        order << *column + (k.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    // Without keys both sizes are 0, which counts as sorted and skips the sort below; a dropped
    // order has size 0 against at least one key.
    const bool sortedBySql = order.size() == int(keys.size());
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    // Kept as built, so that the text and the bound values of this open can be matched to each
    // other.
    statement_ = sql;
    values_ = values;

    // Rows are read on a thread and a connection of their own, beside the
    // layout: PostgreSQL's come from the server as it finds them, and
    // SQLite's reading and decoding of cells is a third of a ledger's work,
    // which another core takes. A SQLite connection whose state another
    // would not share reads its rows itself.
    std::unique_ptr<RowSource> source;
    // The check that follows runs a query on this connection, so it has to be open by then.
    if (connection.backend() == db::Backend::SQLite)
        connection.ensureOpen();
    if (connection.backend() == db::Backend::PostgreSQL || sqliteReadableElsewhere(connection))
        source = std::make_unique<ReadAheadRows>(connection.connectionString(), sql, values, catalog.size());
    else
        source = std::make_unique<SqlRowSource>(connection, sql, values, catalog.size());
    // The assignment destroys the source that was passed in, so sortedRows must have taken what it
    // needs from it before it returns.
    if (!sortedBySql)
        source = sortedRows(*source, keys, scope_);
    // The conditions the plan left for the rows go along with the stream, to be tested outside
    // SQL.
    return std::make_unique<RowStream>(std::move(source), std::move(plan.onRows), scope_);
}

std::unique_ptr<RowStream> DataReader::openRows(RowSet rows)
{
    // Fields are matched to the given columns by column name.
    const FieldCatalog& catalog = formulas_.fields();
    // Holds, for each slot, the position of its column in the given rows; one column may serve
    // several slots.
    std::vector<int> columnOfSlot;
    for (const QString& field : catalog.fields()) {
        // Only the column part of the field counts, in either case and with special characters
        // taken literally: Item.Code and Stock.Code both get the first column named Code.
        const int column = int(rows.columns.indexOf(
            QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(FieldCatalog::columnOf(field))),
                               QRegularExpression::CaseInsensitiveOption)));
        if (column < 0)
            throw core::Error(QStringLiteral("%1: the rows have no column for field {%2}")
                                  .arg(definition_.fileName, field));
        columnOfSlot.push_back(column);
    }
    std::vector<Row> slotted;
    slotted.reserve(rows.rows.size());
    for (const Row& r : rows.rows) {
        // Cells are copied, not moved, because two slots can read the same column. A row shorter
        // than the column list makes at() throw.
        Row s(columnOfSlot.size());
        for (std::size_t i = 0; i < columnOfSlot.size(); ++i)
            s[i] = r.at(std::size_t(columnOfSlot[i]));
        slotted.push_back(std::move(s));
    }
    std::unique_ptr<RowSource> source = std::make_unique<MemoryRowSource>(std::move(slotted));
    const std::vector<SortKey> keys = sortKeys(definition_, formulas_);
    // Nothing has ordered these rows yet, so whatever keys there are get sorted here.
    if (!keys.empty())
        source = sortedRows(*source, keys, scope_);
    std::vector<const Node*> filters;
    // No statement has filtered these rows, so the selection is applied whole to each of them;
    // without one, they all pass.
    if (formulas_.selection())
        filters.push_back(formulas_.selection());
    return std::make_unique<RowStream>(std::move(source), std::move(filters), scope_);
}

}  // namespace report
