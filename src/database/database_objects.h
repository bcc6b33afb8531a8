#pragma once

#include "database/schema_object.h"

#include <QString>

#include <set>
#include <utility>

namespace db {
class Connection;
}

namespace database {

// The tables, views and indexes a database holds, read from its catalogue
// (the schema in use on PostgreSQL). Names compare without regard to case,
// as PostgreSQL folds unquoted names to lower case.
class DatabaseObjects {
public:
    static DatabaseObjects read(db::Connection& connection);

    // Table, View or Index.
    bool has(SchemaObjectKind kind, const QString& name) const;
    bool holdsAnyTable() const;

private:
    std::set<std::pair<SchemaObjectKind, QString>> objects_;
};

}  // namespace database
