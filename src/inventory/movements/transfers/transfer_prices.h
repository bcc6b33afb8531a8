#pragma once

#include "core/decimal.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace inventory::transfers {

// The price-list codes in ascending order, blanks trimmed.
QStringList priceLists(db::Connection& connection);
// The item's sale price in the list; 0 when it has none or it cannot be read.
core::Decimal salePrice(db::Connection& connection, const QString& itemId, const QString& priceList);

}  // namespace inventory::transfers
