#pragma once

#include <optional>

namespace db {
class Connection;
}

namespace database {

class DatabaseObjects;

// The version a database records in its table SchemaVersion (one row,
// column Version): nullopt when it has no such table or row, as databases
// made before versions were recorded. Throws core::Error for a value that
// is not a whole number.
std::optional<int> storedSchemaVersion(db::Connection& connection, const DatabaseObjects& objects);

// Records the version, inside the caller's transaction.
void writeSchemaVersion(db::Connection& connection, int version);

}  // namespace database
