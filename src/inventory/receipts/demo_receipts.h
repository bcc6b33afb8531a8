#pragma once

namespace db {
class Connection;
}

namespace inventory::receipts {

// An opening and a receipt at the first location, of the first two items,
// from the first vendor with a sub-ledger entry, so that the receipt
// screens show something real. Adds nothing when the location holds
// receipts already or the company lacks a location, items or a vendor.
void addReceiptsDemo(db::Connection& company);

}  // namespace inventory::receipts
