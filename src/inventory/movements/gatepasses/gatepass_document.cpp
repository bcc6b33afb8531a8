/*
 * Totals the quantities as entered across the lines, without applying any line's conversion.
 */
#include "inventory/movements/gatepasses/gatepass_document.h"

namespace inventory::gatepasses {

core::Decimal GatePassDocument::totalQty() const
{
    core::Decimal total;
    for (const GatePassLine& line : lines)
        total += line.qty;
    return total;
}

}  // namespace inventory::gatepasses
