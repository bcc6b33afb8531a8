#pragma once

namespace db {
class Connection;
}

namespace inventory::receipts {

// At the location the inventory options fix (the first one without
// options): an opening of every item a month ago, and today a receipt of
// the first two items from the first vendor with a sub-ledger entry and a
// return of two packs of the first to him. Adds nothing when the location
// holds receipts already or the company lacks a location, items or a vendor.
void addReceiptsDemo(db::Connection& company);

}  // namespace inventory::receipts
