#pragma once

#include "inventory/receipts/receipt_document.h"
#include "inventory/receipts/receipt_refusal.h"

#include <optional>

namespace common {
class Inventory;
}

namespace db {
class Connection;
}

namespace inventory::receipts {

// The checks a header passes before it is saved, in their order: the
// location (there, and the user's to use), the vendor (given, a vendor
// account, an entry of its sub ledger), the purchase order and the
// receipt returned against (there, same vendor, not dated later), and a
// total quantity. Reads on `connection`; `inventory` answers the location
// right. The first failing check's refusal, or nothing.
std::optional<ReceiptRefusal> headerRefusal(db::Connection& connection, const common::Inventory& inventory,
                                            const QString& user, const ReceiptDocument& document);

}  // namespace inventory::receipts
