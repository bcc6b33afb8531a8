#pragma once

#include "core/decimal.h"

namespace costing {

// The valued balance of an item at a location: quantity in stock units,
// average cost per stock unit (0 when the quantity is 0) and value at cost.
struct QV_ITEM_BALANCE {
    core::Decimal Qty;
    core::Decimal Cost;
    core::Decimal Amount;
};

}  // namespace costing
