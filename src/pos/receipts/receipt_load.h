#pragma once

#include "pos/receipts/receipt_document.h"

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace pos {

// A stored receipt as the screen shows it.
struct LoadedReceipt {
    ReceiptDocument receipt;
    core::Decimal storedTotal;
    int status = 0;
    std::int64_t comNo = 0;
};

// The receipt (location, number) with its lines, each shown only while its
// payment mode is one of the location's; in the cashier's mode any
// receipt, otherwise only one of no sale. Nothing when there is none; a
// failed read throws. It comes with the settings of its type at its
// customer's location (empty ones when the type is not set up there) and
// its customer's instalments and balance read for its date, its stored due
// and surcharge kept: the same receipt whatever order its parts are read in.
std::optional<LoadedReceipt> loadReceipt(db::Connection& connection, std::int64_t location, std::int64_t recId,
                                         bool cashier);

}  // namespace pos
