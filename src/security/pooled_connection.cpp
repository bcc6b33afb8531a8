/*
 * Hands out the kept connection, or a new one when the string differs, and makes sure it is open.
 */
#include "security/pooled_connection.h"

namespace security {

db::Connection& PooledConnection::acquire(const QString& connectionString)
{
    if (!connection_ || connectionString_ != connectionString) {
        drop();
        connection_ = std::make_unique<db::Connection>(connectionString);
        // Stored after the constructor has succeeded, so a throw leaves both members empty.
        connectionString_ = connectionString;
    }
    connection_->ensureOpen();
    return *connection_;
}

void PooledConnection::drop()
{
    connection_.reset();
    connectionString_.clear();
}

}  // namespace security
