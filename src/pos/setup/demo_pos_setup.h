#pragma once

namespace db {
class Connection;
}

namespace pos {

// The demo company's point-of-sale setup: cash, credit and hire collection
// types at locations 1 and 2 with the accounts they post to, payment modes
// and a few customers. Adds nothing that is there already.
void addPosSetupDemo(db::Connection& company);

}  // namespace pos
