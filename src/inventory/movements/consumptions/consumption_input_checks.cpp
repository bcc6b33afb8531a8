/*
 * Throws at the first date or figure that is out of range, going through the header, then line by
 * line, then the totals.
 */
#include "inventory/movements/consumptions/consumption_input_checks.h"

#include "database/input_checks.h"

namespace inventory::consumptions {

void refuseBadConsumptionInput(const ConsumptionDocument& document)
{
    database::refuseInvalidDate(document.header.docDate, QStringLiteral("Document date"));
    database::refuseOutOfRange(document.header.ordNo, QStringLiteral("Order number"));
    for (const ConsumptionLine& line : document.lines) {
        for (const auto& [value, field] : {std::pair{line.qty, "Quantity"}, {line.conversion, "Conversion"},
                                           {line.totalCost, "Total cost"}, {line.bags, "Bags"}})
            database::refuseOutOfRange(value, field);
        // The product can leave the range although quantity and conversion are each within it.
        database::refuseOutOfRange(line.stockQuantity(), QStringLiteral("Quantity"));
    }
    // Sums need their own check for the same reason: many acceptable lines can add up to too much.
    database::refuseOutOfRange(document.totalQty(), QStringLiteral("Total quantity"));
    database::refuseOutOfRange(document.totalBags(), QStringLiteral("Total bags"));
}

}  // namespace inventory::consumptions
