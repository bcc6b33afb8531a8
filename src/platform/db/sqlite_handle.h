#pragma once

struct sqlite3;

namespace db {

class Connection;

// The SQLite connection that Qt's driver opened for `connection`; throws
// core::Error when the driver gives none.
sqlite3* sqliteHandle(Connection& connection);

}  // namespace db
