#pragma once

namespace db {
class Connection;
}

namespace demo {

// A requisition of the shop showing its stock in hand, an order to the
// first vendor pulled from it and priced, and a receipt against part of
// the order, so that the order stays pending. Adds nothing once the
// company has a requisition.
void addPurchasingDemo(db::Connection& company);

}  // namespace demo
