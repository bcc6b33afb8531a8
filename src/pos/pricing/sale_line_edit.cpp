/*
 * Keeps a line's amounts and rates in step after one cell is edited. Quantity, rate and discount
 * lead forward to both amounts, while an edited amount leads back to its own rate by division.
 * Results are written straight into the line, and a calculation that throws core::Error leaves the
 * old value standing.
 */
#include "pos/pricing/sale_line_edit.h"

#include "core/error.h"
#include "pos/pricing/sale_line.h"
#include "pos/pricing/line_columns.h"

namespace pos {

namespace {

using core::Decimal;

constexpr auto kEditRounding = Decimal::Rounding::HalfAwayFromZero;

// A product or quotient that overflows or divides by 0 is not written.
template <class Compute>
void writeWhenComputed(Decimal& target, Compute compute)
{
    // The result is complete before it is assigned, so a throw cannot leave a half-made value;
    // other exception types pass through.
    try {
        target = compute();
    } catch (const core::Error&) {
    }
}

void rateBackFrom(const SaleLine& line, Decimal total, Decimal& rate)
{
    // A zero conversion is not tested here: the division then throws and the rate stays.
    if (line.qty.isZero())
        return;
    // A total of 600 for qty 3 and conversion 4 gives a rate of 50.
    writeWhenComputed(rate, [&] {
        return Decimal::quotient({total}, {line.qty, line.conversion}, Decimal::kPlaces, kEditRounding);
    });
}

void promoAmountFromRate(SaleLine& line)
{
    writeWhenComputed(line.promoAmount, [&] {
        return Decimal::product({line.qty, line.promoRate, line.conversion}, Decimal::kPlaces, kEditRounding);
    });
}

}  // namespace

void amountFromRate(SaleLine& line)
{
    writeWhenComputed(line.amount, [&] {
        return Decimal::product({line.qty, line.rate, line.conversion}, Decimal::kPlaces, kEditRounding);
    });
}

bool applyNumericCellRule(SaleLine& line, int col)
{
    switch (col) {
    case ColQty:
    case ColRate:
    case ColDiscount:
        amountFromRate(line);
        promoAmountFromRate(line);
        return true;
    case ColAmount:
        // The typed amount is not recomputed from the rounded rate: 100 for 3 units stays 100,
        // though 3 × 33.3333 is 99.9999.
        rateBackFrom(line, line.amount, line.rate);
        return true;
    case ColPromoRate:
        promoAmountFromRate(line);
        return true;
    case ColPromoAmount:
        rateBackFrom(line, line.promoAmount, line.promoRate);
        return true;
    default:
        return false;
    }
}

}  // namespace pos
