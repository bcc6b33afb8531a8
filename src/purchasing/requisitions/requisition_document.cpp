/*
 * Works out what a requisition still has to ask for, line by line from quantity and stock, and the
 * rounded total that the store saves and tests for an empty voucher.
 */
#include "purchasing/requisitions/requisition_document.h"

namespace purchasing::requisitions {

using core::Decimal;

void RequisitionLine::computeRequired()
{
    // Without a conversion the stock cannot be put in the line's unit.
    const Decimal inHand = conversion.isZero()
                               ? Decimal()
                               : Decimal::quotient({qtyInHand}, {conversion}, Decimal::kPlaces,
                                                   Decimal::Rounding::HalfAwayFromZero);
    // Qty 10 with 24 in hand at conversion 12 leaves 10 - 2 = 8; with 144 in hand, 10 - 12 is
    // negative and gives 0.
    const Decimal left = qty - inHand;
    qtyRequired = left > Decimal() ? left : Decimal();
}

Decimal RequisitionDocument::totalRequired() const
{
    Decimal sum;
    for (const RequisitionLine& line : lines)
        sum += line.qtyRequired;
    return sum.round(2);
}

}  // namespace purchasing::requisitions
