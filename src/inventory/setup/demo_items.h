#pragma once

namespace db {
class Connection;
}

namespace inventory {

// Item families, items with units and barcodes, a retail price list and
// its prices for the demo company; adds nothing that is there already.
void addItemsDemo(db::Connection& company);

}  // namespace inventory
