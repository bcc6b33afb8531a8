/*
 * Keeps one connection between saves and replaces it when the screen's connection string changes.
 */
#include "pos/sales/sale_save_connection.h"

#include "platform/db/connection.h"

namespace pos {

SaleSaveConnection::SaleSaveConnection() = default;
// Defined here because unique_ptr needs the complete db::Connection to delete it.
SaleSaveConnection::~SaleSaveConnection() = default;

db::Connection& SaleSaveConnection::to(const db::Connection& screen)
{
    if (!connection_ || connection_->connectionString() != screen.connectionString())
        connection_ = screen.second();
    connection_->ensureOpen();
    return *connection_;
}

void SaleSaveConnection::drop()
{
    connection_.reset();
}

}  // namespace pos
