#pragma once

namespace db {
class Connection;
}

namespace pos {

// The demo company's payment receipts: at the shop the inventory options
// fix (location 1 without them) a credit customer's completed receipt of
// cash and an open one of cash and a cheque, waiting for the cashier. Needs
// the point-of-sale setup demo; adds nothing when a receipt other than a
// sale's own is there already.
void addPaymentReceiptsDemo(db::Connection& company);

}  // namespace pos
