#pragma once

namespace db {
class Connection;
}

namespace pos {

// The demo company's sales at the shop the inventory options fix (location
// 1 without them), made by the sale screen's steps: a cash sale to the
// walk-in customer paid in cash, a credit sale, a hire sale with its down
// payment and schedule. Runs after the items, the stock and the
// point-of-sale setup; adds nothing when sales are there already, or when
// the company has no two items to sell.
void addSalesDemo(db::Connection& company);

}  // namespace pos
