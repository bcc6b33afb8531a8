#pragma once

namespace db {
class Connection;
}

namespace inventory {

// The demo company's sales transaction types (cash, credit and hire), the
// inventory accounts of every location and item kind and the cost centre
// "WORKSHOP" (with the demo chart); runs after the locations and items,
// adds nothing that is there already.
void addAccountsDemo(db::Connection& company);

}  // namespace inventory
