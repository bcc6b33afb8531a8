#pragma once

namespace db {
class Connection;
}

namespace inventory::transfers {

// Today, from the location the inventory options fix (the first one
// without options) to the next: a few of the first item the shop holds.
// Adds nothing when transfers exist or there is no second location or no stock.
void addTransfersDemo(db::Connection& company);

}  // namespace inventory::transfers
