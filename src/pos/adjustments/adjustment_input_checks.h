#pragma once

namespace db {
class Connection;
}

namespace pos {

struct Adjustment;

// What the adjustment store refuses before it writes, whoever calls it:
// the date, the locations, each side's type and customer as the screen
// checks them, an amount of 0 or beyond what the columns hold, and a
// transfer to the customer it comes from. Throws core::Error naming the field.
void refuseBadAdjustment(db::Connection& connection, const Adjustment& adjustment);

}  // namespace pos
