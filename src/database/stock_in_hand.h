#pragma once

#include "core/decimal.h"

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace database {

// The stock of an item at a location in stock units: Qty × Conver over all
// its rows of the inventory ledger, of every type and date; 0 for none.
// Read from each kind's line table with the item and location as its
// filter, not through the ledger view.
core::Decimal stockInHand(db::Connection& connection, const QString& itemId, std::int64_t locId);

}  // namespace database
