#pragma once

namespace db {
class Connection;
}

namespace gl {

// A few journal vouchers of this month on the first accounts of the demo
// chart that keep no sub ledger; adds nothing when the journal holds
// vouchers already or the chart has fewer than two such accounts.
void addVouchersDemo(db::Connection& company);

}  // namespace gl
