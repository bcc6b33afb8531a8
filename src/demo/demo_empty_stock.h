#pragma once

namespace db {
class Connection;
}

namespace demo {

// The shop uses up the last of the item that has stood there longest
// untouched: a consumption of its whole stock today, charged to the first
// cost centre, so that the shop has an item out of stock. Adds nothing
// when it did so before, or lacks a shop, a cost centre or such an item.
void addEmptyStockDemo(db::Connection& company);

}  // namespace demo
