/*
 * Passes a transfer's stock and cost questions to the cost engine as issues of one ledger type.
 * Location and document numbers are narrowed to int on the way, so both must stay within its
 * range.
 */
#include "inventory/movements/transfers/transfer_costing.h"

#include "costing/item_cost.h"

namespace inventory::transfers {

namespace {

constexpr int kTransferOut = 5;

}  // namespace

core::Decimal ItemCostTransfers::itemStock(const QString& code, std::int64_t locId, const QDate& date,
                                           std::int64_t docNo, bool serial)
{
    return engine_.ItemStock(code, int(locId), date, kTransferOut, int(docNo), serial);
}

core::Decimal ItemCostTransfers::cost(const QDate& date, const QString& itemId, std::int64_t locId,
                                      std::int64_t docNo)
{
    return engine_.Cost(date, itemId, int(locId), kTransferOut, int(docNo));
}

}  // namespace inventory::transfers
