#pragma once

namespace db {
class Connection;
}

namespace demo {

// The opening balances as an accountant enters them: one journal voucher,
// dated with the opening stock, debiting the stock accounts with the
// opening stock's value and cash and bank with what the shop opened with,
// all against the owner's capital (openings are saved posted and never
// reach the posting run). Runs before the posting demo, which posts it;
// adds nothing to a company whose vouchers are posted already.
void addOpeningBalancesDemo(db::Connection& company);

}  // namespace demo
