/*
 * Describes a database's schema as sorted lines of text, so that two schemas can be compared as
 * plain lists. The backend decides which catalogue queries run; both paths feed their rows to one
 * collector, which joins the columns of each row into a line. Sorting at the end removes the
 * effect of the order in which the queries return rows.
 */
#include "schema_catalogue.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QStringList>

#include <algorithm>

namespace testsupport {

namespace {

class CatalogueLines {
public:
    explicit CatalogueLines(db::Connection& connection) : connection_(connection) {}

    // One line per row of the query: its columns' texts.
    void add(const QString& sql, const std::vector<db::Value>& params = {})
    {
        db::Query rows(connection_, sql);
        rows.exec(params);
        while (rows.next()) {
            QStringList fields;
            // A null and an empty text both come out as nothing between the separators, so lines
            // do not tell them apart.
            for (int i = 0; i < rows.columnCount(); ++i)
                fields << rows.value(i).toString();
            lines_.push_back(fields.join(u" | ").toStdString());
        }
    }

    // The first column of every row.
    QStringList column(const QString& sql)
    {
        db::Query rows(connection_, sql);
        rows.exec();
        QStringList values;
        while (rows.next())
            values << rows.value(0).toString();
        return values;
    }

    // Moves the lines out, so it is the last call on a collector.
    std::vector<std::string> sorted()
    {
        std::sort(lines_.begin(), lines_.end());
        return std::move(lines_);
    }

private:
    db::Connection& connection_;
    std::vector<std::string> lines_;
};

std::vector<std::string> sqliteCatalogue(db::Connection& connection)
{
    CatalogueLines lines(connection);
    // The underscore is escaped because LIKE would otherwise take it as any character; only names
    // that start with `sqlite_` are left out.
    const QStringList relations = lines.column(
        "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    for (const QString& relation : relations) {
        lines.add("SELECT 'column', lower(?), cid, lower(name), type, \"notnull\", dflt_value, pk"
                  " FROM pragma_table_info(?)",
                  {relation, relation});
        // The inner query orders by `seqno` because the order of an index's columns matters: one
        // on (a, b) must not look like one on (b, a).
        lines.add("SELECT 'index', lower(l.name), lower(?), l.\"unique\", l.origin, l.partial,"
                  " (SELECT group_concat(lower(i.name), ',') FROM"
                  "   (SELECT name FROM pragma_index_info(l.name) ORDER BY seqno) i)"
                  " FROM pragma_index_list(?) l",
                  {relation, relation});
        // A key over several columns gives one line per column, with the same `id` and a rising
        // `seq`.
        lines.add("SELECT 'foreign key', lower(?), id, seq, lower(\"table\"), lower(\"from\"), lower(\"to\"),"
                  " on_update, on_delete FROM pragma_foreign_key_list(?)",
                  {relation, relation});
    }
    // The view's text is taken as it was written, so a difference in spacing alone shows up as a
    // different line.
    lines.add("SELECT 'view', lower(name), sql FROM sqlite_master WHERE type = 'view'");
    return lines.sorted();
}

// Reads the current schema only, so other schemas in the same database do not show. The row
// numbers are given after WHERE has dropped the removed columns: attnums 1 and 3 become places 1
// and 2, as in a table made without the middle column.
std::vector<std::string> postgresCatalogue(db::Connection& connection)
{
    CatalogueLines lines(connection);
    // Places count the columns left: a dropped column keeps its attnum.
    lines.add("SELECT 'column', c.relname,"
              " row_number() OVER (PARTITION BY c.oid ORDER BY a.attnum), a.attname,"
              " format_type(a.atttypid, a.atttypmod), a.attnotnull::text, pg_get_expr(d.adbin, d.adrelid),"
              " a.attidentity::text"
              " FROM pg_attribute a"
              " JOIN pg_class c ON c.oid = a.attrelid"
              " JOIN pg_namespace n ON n.oid = c.relnamespace"
              " LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum"
              " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v')"
              " AND a.attnum > 0 AND NOT a.attisdropped");
    lines.add("SELECT 'index', indexname, tablename, indexdef FROM pg_indexes WHERE schemaname = current_schema()");
    // The constraint's name is part of the line, so equal rules under different names count as
    // different.
    lines.add("SELECT 'constraint', t.relname, c.conname, c.contype::text, pg_get_constraintdef(c.oid)"
              " FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid"
              " JOIN pg_namespace n ON n.oid = t.relnamespace"
              " WHERE n.nspname = current_schema()");
    lines.add("SELECT 'view', viewname, definition FROM pg_views WHERE schemaname = current_schema()");
    return lines.sorted();
}

}  // namespace

std::vector<std::string> schemaCatalogue(db::Connection& connection)
{
    return connection.backend() == db::Backend::SQLite ? sqliteCatalogue(connection) : postgresCatalogue(connection);
}

}  // namespace testsupport
