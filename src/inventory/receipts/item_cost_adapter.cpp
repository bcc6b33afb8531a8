#include "inventory/receipts/item_cost_adapter.h"

namespace inventory::receipts {

namespace {

constexpr int kReturnToVendor = 2;

}  // namespace

core::Decimal ItemCostAdapter::itemStock(const QString& code, std::int64_t locId, const QDate& date,
                                         std::int64_t docNo, bool serial)
{
    return cost_.ItemStock(code, int(locId), date, kReturnToVendor, int(docNo), serial);
}

core::Decimal ItemCostAdapter::cost(const QDate& date, const QString& itemId, std::int64_t locId, std::int64_t docNo)
{
    return cost_.Cost(date, itemId, int(locId), kReturnToVendor, int(docNo));
}

}  // namespace inventory::receipts
