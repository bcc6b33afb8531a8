#pragma once

namespace db {
class Connection;
}

namespace demo {

// Customers and vendors under the two control accounts.
void addPartiesDemo(db::Connection& company);

}  // namespace demo
