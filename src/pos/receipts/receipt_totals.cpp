/*
 * Adds up a receipt's charges into the least and the most to be received, and picks the amount
 * asked for.
 */
#include "pos/receipts/receipt_totals.h"

namespace pos {

ReceiptTotals receiptTotals(const ReceiptCharges& charges)
{
    ReceiptTotals totals;
    // Due 1,000, surcharge 50, services 20, discount 30 and deferred 200 give 840.
    totals.minimum = charges.due + charges.surcharge + charges.serviceCharges - (charges.discount + charges.deferred);
    totals.maximum = charges.maxAmount - charges.discount + charges.serviceCharges + charges.surcharge;
    totals.toBeReceived = charges.hireSale ? totals.minimum : totals.maximum;
    return totals;
}

}  // namespace pos
