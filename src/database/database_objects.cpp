/*
 * Takes a snapshot of the database's catalogue in one query and answers lookups from memory.
 * read() picks the query by backend and fills a set of kind and lower-case name, which has() and
 * holdsAnyTable() search; objects created afterwards are not seen until read() runs again.
 */
#include "database/database_objects.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <algorithm>

namespace database {

namespace {

// The underscore is escaped because LIKE takes a bare one for any character; only SQLite's own
// sqlite_ names are left out.
const char* const sqliteCatalogue =
    "SELECT type, name FROM sqlite_master"
    " WHERE type IN ('table', 'view', 'index') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";

// Partitioned tables (relkind 'p') fall to the ELSE and count as tables. Both catalogues must
// return the same type words for kindNamed.
const char* const postgresCatalogue =
    "SELECT CASE c.relkind WHEN 'v' THEN 'view' WHEN 'i' THEN 'index' ELSE 'table' END AS type,"
    " c.relname AS name"
    " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
    " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'i')";

SchemaObjectKind kindNamed(const QString& type)
{
    if (type == u"view")
        return SchemaObjectKind::View;
    if (type == u"index")
        return SchemaObjectKind::Index;
    return SchemaObjectKind::Table;
}

}  // namespace

DatabaseObjects DatabaseObjects::read(db::Connection& connection)
{
    DatabaseObjects objects;
    db::Query rows(connection, connection.backend() == db::Backend::SQLite ? sqliteCatalogue : postgresCatalogue);
    rows.exec();
    while (rows.next())
        objects.objects_.emplace(kindNamed(rows.text("type")), rows.text("name").toLower());
    return objects;
}

bool DatabaseObjects::has(SchemaObjectKind kind, const QString& name) const
{
    // Lowered just as read() stores it, so "GLSetup" finds "glsetup".
    return objects_.count({kind, name.toLower()}) > 0;
}

bool DatabaseObjects::holdsAnyTable() const
{
    return std::any_of(objects_.begin(), objects_.end(),
                       [](const auto& object) { return object.first == SchemaObjectKind::Table; });
}

}  // namespace database
