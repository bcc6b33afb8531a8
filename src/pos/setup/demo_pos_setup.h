#pragma once

namespace db {
class Connection;
}

namespace pos {

// The demo company's point-of-sale setup: cash, credit and hire collection
// types at locations 1 and 2 on the demo chart's accounts, payment modes, a
// walk-in cash customer, a credit customer and hire customers with their
// guarantors. Adds nothing that is there already.
void addPosSetupDemo(db::Connection& company);

}  // namespace pos
