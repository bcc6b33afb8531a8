#pragma once

namespace db {
class Connection;
}

namespace pos {

// The demo company's open sales order at the shop the inventory options fix
// (location 1 without them), made by the order screen's steps: two items
// priced from the retail price list with its discounts and FED, for the
// sale screen to pull. Runs after the items and the point-of-sale setup;
// adds nothing when orders are there already or the company has no two items.
void addOrdersDemo(db::Connection& company);

}  // namespace pos
