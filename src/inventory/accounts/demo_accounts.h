#pragma once

namespace db {
class Connection;
}

namespace inventory {

// The demo company's sales transaction types (retail and wholesale); adds
// nothing that is there already.
void addAccountsDemo(db::Connection& company);

}  // namespace inventory
