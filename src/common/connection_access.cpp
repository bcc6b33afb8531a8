/*
 * Refuses a null pointer and opens the connection before handing it back as a reference, so
 * callers can query at once.
 */
#include "common/connection_access.h"

#include "core/error.h"
#include "platform/db/connection.h"

namespace common {

db::Connection& openedConnection(db::Connection* connection)
{
    if (!connection)
        throw core::Error(QStringLiteral("The connection has not been set."));
    connection->ensureOpen();
    return *connection;
}

}  // namespace common
