#pragma once

namespace db {
class Connection;
}

namespace inventory {

// One line of the daily activity report, "Cash and Bank", over the cash and
// bank accounts (those under "01-001"), each with its ledger shown. Adds
// nothing when the company holds activity lines already.
void addActivityLinesDemo(db::Connection& company);

}  // namespace inventory
