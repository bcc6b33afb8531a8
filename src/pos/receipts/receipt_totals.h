#pragma once

#include "core/decimal.h"

namespace pos {

// The amounts a receipt's totals are worked out from.
struct ReceiptCharges {
    core::Decimal due;
    core::Decimal surcharge;
    core::Decimal serviceCharges;
    core::Decimal discount;
    core::Decimal deferred;
    // What the customer owes in all: his instalments' outstanding part for a
    // hire type, his balance for the others.
    core::Decimal maxAmount;
    bool hireSale = false;
};

struct ReceiptTotals {
    core::Decimal minimum;
    core::Decimal maximum;
    // The minimum for hire types, the maximum for the others.
    core::Decimal toBeReceived;
};

// The deferred amount lowers only the minimum.
ReceiptTotals receiptTotals(const ReceiptCharges& charges);

}  // namespace pos
