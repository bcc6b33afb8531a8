/*
 * Adds up the lines' quantities and bags, rounding only the finished sum: three lines of 0.004
 * give 0.01, not zero.
 */
#include "inventory/movements/consumptions/consumption_document.h"

namespace inventory::consumptions {

core::Decimal ConsumptionDocument::totalQty() const
{
    core::Decimal total;
    for (const ConsumptionLine& line : lines)
        total += line.qty;
    return total.round(2);
}

core::Decimal ConsumptionDocument::totalBags() const
{
    core::Decimal total;
    for (const ConsumptionLine& line : lines)
        total += line.bags;
    return total.round(2);
}

}  // namespace inventory::consumptions
