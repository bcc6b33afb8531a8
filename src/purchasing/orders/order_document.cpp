/*
 * Does the arithmetic of an order, from line amounts, rates and taxes to the document totals.
 * computeTax reads the amount and the percentages, so it has to run after computeAmount and
 * takeTaxesOf whenever these change them. The totals add up the figures held in the lines and
 * recompute none of them.
 */
#include "purchasing/orders/order_document.h"

#include "database/item_by_any_code.h"

namespace purchasing::orders {

namespace {

using core::Decimal;
constexpr auto kRule = Decimal::Rounding::HalfAwayFromZero;

Decimal taxOf(Decimal amount, Decimal percent)
{
    return Decimal::quotient({amount, percent}, {Decimal(100)}, Decimal::kPlaces, kRule);
}

template <typename Take>
Decimal total(const std::vector<OrderLine>& lines, Take take)
{
    // Rounding happens once, on the sum. Three lines of 0.004 add up to 0.012 and give 0.01, where
    // rounding line by line would give 0.
    Decimal sum;
    for (const OrderLine& line : lines)
        sum += take(line);
    return sum.round(2);
}

}  // namespace

void OrderLine::computeAmount()
{
    // Quantity 2, rate 5 and conversion 12 give 120. From that amount computeRate gets back 120 /
    // (2 × 12) = 5.
    amount = Decimal::product({qty, rate, conversion}, Decimal::kPlaces, kRule);
}

void OrderLine::computeRate()
{
    if (qty.isZero() || conversion.isZero())
        return;
    rate = Decimal::quotient({amount}, {qty, conversion}, Decimal::kPlaces, kRule);
}

void OrderLine::computeTax(bool taxed)
{
    // The line's tax comes from the summed rate, not from adding the parts. An amount of 200 with
    // rates 10 and 5 gives 30 in all, and 20 and 10 as parts.
    taxAmount = taxed ? taxOf(amount, taxPer) : Decimal();
    for (int k = 0; k < kTaxes; ++k)
        taxAmounts[k] = taxed ? taxOf(amount, taxPercents[k]) : Decimal();
}

void OrderLine::takeTaxesOf(const database::FoundItem* item)
{
    // The sum starts again from 0, since the loop adds to it and the line may still carry another
    // item's rates.
    taxPer = Decimal();
    for (int k = 0; k < kTaxes; ++k) {
        taxPercents[k] = item ? item->taxRates[k].value_or(Decimal()) : Decimal();
        taxAccounts[k] = item ? item->refundableAccounts[k] : QString();
        taxPer += taxPercents[k];
    }
}

Decimal OrderDocument::totalQty() const
{
    return total(lines, [](const OrderLine& line) { return line.qty; });
}

Decimal OrderDocument::totalAmount() const
{
    return total(lines, [](const OrderLine& line) { return line.amount; });
}

Decimal OrderDocument::totalTax() const
{
    return total(lines, [](const OrderLine& line) { return line.taxAmount; });
}

QString typedAccount(const QString& masked)
{
    return masked == QStringLiteral("__-___-____") ? QString() : masked.trimmed();
}

}  // namespace purchasing::orders
