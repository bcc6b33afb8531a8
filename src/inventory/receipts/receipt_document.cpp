/*
 * Sums the lines and derives withholding and the vendor's bill from the unrounded sums.
 */
#include "inventory/receipts/receipt_document.h"

namespace inventory::receipts {

using core::Decimal;

ReceiptTotals ReceiptDocument::totals(Decimal withholdingPercent) const
{
    Decimal quantity;
    Decimal amount;
    Decimal tax;
    for (const ReceiptLine& line : lines) {
        quantity += line.quantity;
        amount += line.amount;
        tax += line.taxAmount;
    }
    // Tax of 83.33 at 15 percent is 12.4995, so 12 is withheld; with an amount of 500 the bill is
    // 571.33.
    const Decimal withholding =
        calcWithholding ? Decimal::quotient({tax, withholdingPercent}, {Decimal(100)}, 0, Decimal::Rounding::HalfToEven)
                        : Decimal();
    return {quantity.round(2), amount.round(2),  tax.round(2), header.freight.round(2), withholding,
            (amount + tax - withholding).round(2)};
}

}  // namespace inventory::receipts
