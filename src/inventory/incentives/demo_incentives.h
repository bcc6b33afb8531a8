#pragma once

namespace db {
class Connection;
}

namespace inventory {

// The demo company's incentive scheme, calculated over its sales: two of
// the first item earn one of the second during the current year. Adds
// nothing when a scheme is there or the company has fewer than two items.
void addIncentivesDemo(db::Connection& company);

}  // namespace inventory
