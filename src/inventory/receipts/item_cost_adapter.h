#pragma once

#include "costing/item_cost.h"
#include "inventory/receipts/receipt_costing.h"

namespace inventory::receipts {

// The cost engine answering a return's questions, as ledger type 2
// (returns to vendors).
class ItemCostAdapter : public ReceiptCosting {
public:
    costing::ItemCost& engine() { return cost_; }

    core::Decimal itemStock(const QString& code, std::int64_t locId, const QDate& date, std::int64_t docNo,
                            bool serial) override;
    core::Decimal cost(const QDate& date, const QString& itemId, std::int64_t locId, std::int64_t docNo) override;

private:
    costing::ItemCost cost_;
};

}  // namespace inventory::receipts
