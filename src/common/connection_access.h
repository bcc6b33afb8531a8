#pragma once

namespace db {
class Connection;
}

namespace common {

// The connection a settings object was given, opened when it is closed.
// Throws core::Error when none was given.
db::Connection& openedConnection(db::Connection* connection);

}  // namespace common
