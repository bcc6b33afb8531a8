#pragma once

namespace db {
class Connection;
}

namespace pos {

// The demo company's payment receipts: at location 1 a credit customer's
// open receipt of cash and a cheque, waiting for the cashier, and a
// completed one. Needs the point-of-sale setup demo; adds nothing when a
// receipt is there already.
void addPaymentReceiptsDemo(db::Connection& company);

}  // namespace pos
