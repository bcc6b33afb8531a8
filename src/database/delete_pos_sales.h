#pragma once

#include <QDate>

namespace db {
class Connection;
}

namespace database {

// sp_delete_pos_sales: removes the staged sales (MSale) of a location whose
// sale date lies between the two days, both included, so that a branch day
// staged again is not staged twice. Runs in the caller's transaction.
void deletePosSales(db::Connection& connection, const QDate& firstDay, const QDate& lastDay, int locId);

}  // namespace database
