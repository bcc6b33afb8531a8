#pragma once

#include "core/error.h"

#include <QString>

namespace db {
class Connection;
}

namespace database {

// A database that cannot be brought to this program's schema: one made or
// upgraded by a newer program, one whose upgrade failed (and was rolled
// back), or scripts that cannot be read. The message names the database;
// the database was not changed.
class UpgradeError : public core::Error {
public:
    using core::Error::Error;
};

// The schema versions an upgrade found and left; equal when there was
// nothing to do.
struct SchemaUpgrade {
    int from = 0;
    int to = 0;
};

// Brings an open database to the latest schema: the schema script at
// `schemaPath` and the upgrade script beside it (database/README.md).
// A database that records the latest version is left alone. Otherwise, in
// one transaction (one upgrade at a time per database): the schema's views
// are dropped; its tables the database lacks are created, with the rows the
// script inserts into them; the steps above the recorded version run (a
// database without a version counts as version 1); the schema's indexes
// the database lacks and all its views are created; the latest version is
// recorded. `kind` names the database in messages ("company database",
// "security store"). Throws UpgradeError as described there; a database
// that holds neither a version nor any table (an empty file, a wrong
// database) throws core::Error "The database <name> is not a <kind>: …",
// and a failure to read the database's catalogue db::DatabaseError.
SchemaUpgrade upgradeDatabase(db::Connection& connection, const QString& schemaPath, const QString& kind);

// upgradeDatabase() with the company schema beside the program.
SchemaUpgrade upgradeCompanyDatabase(db::Connection& connection);

}  // namespace database
