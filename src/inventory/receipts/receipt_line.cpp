/*
 * Does the arithmetic of one receipt line: stock quantity, amount, rate and taxes. Changing one
 * figure does not update the others, so the caller runs amountFromRate or rateFromAmount first and
 * computeTaxes after it, as the taxes are taken on the amount.
 */
#include "inventory/receipts/receipt_line.h"

namespace inventory::receipts {

namespace {

using core::Decimal;

constexpr auto kLineRounding = Decimal::Rounding::HalfAwayFromZero;

Decimal percentOf(Decimal amount, Decimal percent)
{
    return Decimal::quotient({amount, percent}, {Decimal(100)}, Decimal::kPlaces, kLineRounding);
}

}  // namespace

Decimal ReceiptLine::stockQuantity() const
{
    return Decimal::product({quantity, conversion}, Decimal::kPlaces, kLineRounding);
}

void ReceiptLine::amountFromRate()
{
    amount = Decimal::product({quantity, conversion, rate}, Decimal::kPlaces, kLineRounding);
}

void ReceiptLine::rateFromAmount()
{
    if (quantity.isZero() || conversion.isZero())
        return;
    // The reverse of amountFromRate: an amount of 120 for 2 units of 12 gives 120 / 24 = 5 per
    // stock unit.
    rate = Decimal::quotient({amount}, {quantity, conversion}, Decimal::kPlaces, kLineRounding);
}

void ReceiptLine::computeTaxes(bool taxed)
{
    taxAmount = taxed ? percentOf(amount, taxPercent) : Decimal();
    for (int k = 0; k < kTaxes; ++k)
        taxAmounts[k] = taxed ? percentOf(amount, taxPercents[k]) : Decimal();
}

void ReceiptLine::takeItemTaxes(const std::optional<ItemTaxes>& item)
{
    const ItemTaxes none{{Decimal(), Decimal(), Decimal(), Decimal(), Decimal()}, {}};
    const ItemTaxes& taxes = item ? *item : none;
    Decimal total;
    bool complete = true;
    for (int k = 0; k < kTaxes; ++k) {
        taxAccounts[k] = taxes.accounts[k];
        // The line keeps its own percent here. A sum without it would be too low, so the old total
        // is kept as well.
        if (!taxes.percents[k]) {
            complete = false;
            continue;
        }
        taxPercents[k] = *taxes.percents[k];
        total += *taxes.percents[k];
    }
    if (complete)
        taxPercent = total;
}

}  // namespace inventory::receipts
