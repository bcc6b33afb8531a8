#pragma once

#include "inventory/receipts/receipt_document.h"
#include "inventory/receipts/receipt_refusal.h"

#include <optional>

namespace db {
class Connection;
}

namespace inventory::receipts {

// What the store refuses besides the screen's checks, whoever calls it: a
// date that is no date, figures beyond what the columns hold, a negative
// rate, items that name no row (one read for all lines) and lines in a
// unit and conversion that are not their item's own.
std::optional<ReceiptRefusal> inputRefusal(db::Connection& connection, const ReceiptDocument& document);

}  // namespace inventory::receipts
