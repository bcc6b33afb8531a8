/*
 * Fixes the costing engine to one ledger type, that of vendor returns.
 */
#include "inventory/receipts/item_cost_adapter.h"

namespace inventory::receipts {

namespace {

constexpr int kReturnToVendor = 2;

}  // namespace

ItemCostAdapter::ItemCostAdapter() : EngineCosting(kReturnToVendor) {}

}  // namespace inventory::receipts
