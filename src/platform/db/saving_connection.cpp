/*
 * Opens a second connection at the first get() and returns that same one until drop() destroys it,
 * which ends references handed out before.
 */
#include "platform/db/saving_connection.h"

#include "platform/db/connection.h"

namespace db {

SavingConnection::SavingConnection(Connection& reads) : reads_(reads) {}

SavingConnection::~SavingConnection() = default;

Connection& SavingConnection::get()
{
    if (!own_) {
        own_ = reads_.second();
        own_->open();
    }
    return *own_;
}

void SavingConnection::drop()
{
    own_.reset();
}

}  // namespace db
