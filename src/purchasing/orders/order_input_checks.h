#pragma once

#include "purchasing/orders/order_document.h"

namespace db {
class Connection;
}

namespace purchasing::orders {

class OrderStore;

// What the order store refuses before it writes, whoever calls it: dates,
// the location, the supplier as the screen checks it, the items and
// figures the columns hold. Throws core::Error naming the field.
void refuseBadOrderInput(db::Connection& connection, OrderStore& store, const OrderDocument& document);

}  // namespace purchasing::orders
