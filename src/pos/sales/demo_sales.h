#pragma once

namespace db {
class Connection;
}

namespace pos {

// The demo company's sales: a cash sale at location 1 paid in cash, and an
// open sales order there with two lines to pull into a sale. Runs after the
// items and the point-of-sale setup; adds nothing when sales or orders are
// there already, or when the company has no two items to sell.
void addSalesDemo(db::Connection& company);

}  // namespace pos
