#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace pos {

class OrderDocument;

// What the order store refuses before it writes, whoever calls it: the
// screen's checks of the order, its type, customer and lines, then the
// date, the location, the items and figures the columns hold, and an order
// without a line to keep. Throws core::Error naming the field.
void refuseBadOrder(db::Connection& connection, const OrderDocument& order, const QString& user);

}  // namespace pos
