#pragma once

namespace db {
class Connection;
}

namespace inventory {

// The demo company's head office, shop and warehouse and the areas of its
// customers; adds nothing that is there already.
void addLocationsDemo(db::Connection& company);

}  // namespace inventory
