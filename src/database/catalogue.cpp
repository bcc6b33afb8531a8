/*
 * Answers questions about the tables, columns, keys and triggers of a database by querying the
 * catalogue of whichever backend the connection has. columns does the central work: it runs the
 * backend's query and maps each declared type to a ColumnClass. hasColumn and keyColumns filter
 * its result, hasUserTable searches that of userTables, and hasTrigger asks triggerDefinition.
 * Nothing is kept between calls, so each call queries the database afresh.
 */
#include "database/catalogue.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <algorithm>

namespace database::catalogue {

namespace {

// SQLite gives the type back as it was spelled in CREATE TABLE, so the class has to come from the
// spelling. One that matches no test, such as REAL or BLOB, ends as Other.
ColumnClass sqliteClass(const QString& declared)
{
    const QString type = declared.toUpper();
    if (type.startsWith(u"SMALLINT"))
        return ColumnClass::SmallInt;
    if (type.startsWith(u"BIGINT"))
        return ColumnClass::Other;
    if (type.startsWith(u"INT"))
        return ColumnClass::Int;
    if (type.startsWith(u"FLOAT") || type.startsWith(u"DOUBLE"))
        return ColumnClass::Float;
    if (type.startsWith(u"NUMERIC") || type.startsWith(u"DECIMAL"))
        return ColumnClass::Numeric;
    // Searched for anywhere in the name, so that VARCHAR and NVARCHAR count as text along with
    // CHAR.
    if (type.contains(u"CHAR") || type.contains(u"TEXT") || type.contains(u"CLOB"))
        return ColumnClass::Text;
    // DATETIME has to be tested before DATE, whose letters it begins with, or it would be classed
    // as a Date.
    if (type.startsWith(u"TIMESTAMP") || type.startsWith(u"DATETIME"))
        return ColumnClass::Timestamp;
    if (type.startsWith(u"DATE"))
        return ColumnClass::Date;
    return ColumnClass::Other;
}

// "VARCHAR(50)", "TEXT(8) COLLATE NOCASE": the number in brackets.
int sqliteLength(const QString& declared)
{
    const qsizetype open = declared.indexOf(u'(');
    const qsizetype close = declared.indexOf(u')', open + 1);
    // A pair such as "(10,2)" is a precision and scale, not a length, and gives 0, as a missing
    // bracket does.
    if (open < 0 || close < 0 || declared.mid(open + 1, close - open - 1).contains(u','))
        return 0;
    bool number = false;
    const int length = declared.mid(open + 1, close - open - 1).trimmed().toInt(&number);
    return number && length > 0 ? length : 0;
}

// Category S is PostgreSQL's own mark for string types, so varchar, bpchar and text need no
// listing. Types not named here and outside that category, int8 for one, become Other.
ColumnClass postgresClass(const QString& type, const QString& category)
{
    if (type == u"int2")
        return ColumnClass::SmallInt;
    if (type == u"int4")
        return ColumnClass::Int;
    if (type == u"float8")
        return ColumnClass::Float;
    if (type == u"numeric")
        return ColumnClass::Numeric;
    if (type == u"date")
        return ColumnClass::Date;
    if (type == u"timestamp" || type == u"timestamptz")
        return ColumnClass::Timestamp;
    return category == u"S" ? ColumnClass::Text : ColumnClass::Other;
}

// The underscore is escaped because LIKE would otherwise let it stand for any character and hide a
// user table called "sqlitedata".
const char* const sqliteTables =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
    " ORDER BY name";
// relkind "r" is an ordinary table and "p" a partitioned one; views and indexes stay out.
const char* const postgresTables =
    "SELECT c.relname AS name FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
    " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') ORDER BY c.relname";

const char* const sqliteColumns = "SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid";
// atttypmod holds the declared length plus 4, so varchar(50) has 54 and gives 50, while -1, for no
// declared length, gives 0. For pk, the first key column sits at subscript 0 of an array whose
// lower bound is 0: 0 + 1 - 0 = 1. A column outside the key has no position, which COALESCE turns
// into 0.
const char* const postgresColumns =
    "SELECT a.attname AS name, t.typname AS type, t.typcategory AS category,"
    " CASE WHEN t.typname IN ('varchar', 'bpchar') AND a.atttypmod > 4 THEN a.atttypmod - 4 ELSE 0 END AS length,"
    // int2vector counts from 0
    " COALESCE(array_position(i.indkey::int2[], a.attnum) + 1 - array_lower(i.indkey::int2[], 1), 0) AS pk"
    " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
    " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
    " JOIN pg_type t ON t.oid = a.atttypid"
    " LEFT JOIN pg_index i ON i.indrelid = c.oid AND i.indisprimary"
    " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') AND c.relname = lower(?)"
    " ORDER BY a.attnum";

}  // namespace

QStringList userTables(db::Connection& connection)
{
    db::Query rows(connection, connection.backend() == db::Backend::SQLite ? sqliteTables : postgresTables);
    rows.exec();
    QStringList names;
    while (rows.next())
        names << rows.text("name");
    return names;
}

bool hasUserTable(db::Connection& connection, const QString& table)
{
    return userTables(connection).contains(table, Qt::CaseInsensitive);
}

std::vector<CatalogueColumn> columns(db::Connection& connection, const QString& table)
{
    const bool sqlite = connection.backend() == db::Backend::SQLite;
    db::Query rows(connection, sqlite ? sqliteColumns : postgresColumns);
    rows.exec({table});
    std::vector<CatalogueColumn> found;
    while (rows.next()) {
        const QString type = rows.text("type");
        // Only the PostgreSQL query returns a category, so it is read on that branch alone.
        const ColumnClass kind = sqlite ? sqliteClass(type) : postgresClass(type, rows.text("category"));
        // The class is checked first because sqliteLength would read 10 out of "NUMERIC(10)",
        // where a length of 0 is wanted.
        const int length = kind != ColumnClass::Text ? 0 : sqlite ? sqliteLength(type) : int(rows.integer("length"));
        found.push_back({rows.text("name"), kind, int(rows.integer("pk")), length});
    }
    return found;
}

bool hasColumn(db::Connection& connection, const QString& table, const QString& column)
{
    const std::vector<CatalogueColumn> all = columns(connection, table);
    return std::any_of(all.begin(), all.end(), [&](const CatalogueColumn& c) { return c.name.compare(column, Qt::CaseInsensitive) == 0; });
}

std::vector<CatalogueColumn> keyColumns(db::Connection& connection, const QString& table)
{
    std::vector<CatalogueColumn> key;
    for (const CatalogueColumn& column : columns(connection, table)) {
        if (column.keyPosition > 0)
            key.push_back(column);
    }
    // Columns arrive in table order, which need not be key order: with PRIMARY KEY (B, A) on
    // columns A, B, A has place 2 and B place 1, so B must move to the front. A table without a
    // primary key gives an empty list, which createLogTriggers refuses.
    std::sort(key.begin(), key.end(),
              [](const CatalogueColumn& a, const CatalogueColumn& b) { return a.keyPosition < b.keyPosition; });
    return key;
}

std::optional<QString> triggerDefinition(db::Connection& connection, const QString& trigger)
{
    // Trigger names pass through the dialect's quoting, which folds them on
    // PostgreSQL.
    const QString sql = connection.backend() == db::Backend::SQLite
                            ? QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND lower(name) = lower(?)")
                            : QStringLiteral("SELECT pg_get_triggerdef(g.oid) FROM pg_trigger g"
                                             " JOIN pg_class c ON c.oid = g.tgrelid"
                                             " JOIN pg_namespace n ON n.oid = c.relnamespace"
                                             " WHERE n.nspname = current_schema() AND g.tgname = lower(?)");
    const QVariant definition = db::scalar(connection, sql, {trigger});
    if (!definition.isValid())
        return std::nullopt;
    return definition.toString();
}

bool hasTrigger(db::Connection& connection, const QString& trigger)
{
    return triggerDefinition(connection, trigger).has_value();
}

}  // namespace database::catalogue
