#pragma once

namespace db {
class Connection;
}

namespace pos {

// The demo company's sale adjustments at the shop the inventory options fix
// (location 1 without them): a write-off and a discount of the hire customer
// whose sale the sales demo made, split by his plan, and a transfer of part
// of his debt to the other hire customer, who has no plan, so that the
// transfer's parts are set by hand as "ADMIN" may. Needs the sales demo; adds nothing when an
// adjustment is there already or the hire customer owes too little.
void addAdjustmentsDemo(db::Connection& company);

}  // namespace pos
