/*
 * Works out the price-list terms of a line and the total of a bill. Line terms are rounded half
 * away from zero at Decimal::kPlaces, while the total is rounded once, after every sum is in.
 */
#include "pos/pricing/price_list_terms.h"

#include "pos/pricing/sale_line.h"

namespace pos {

using core::Decimal;

std::optional<Decimal> lineCommission(bool wanted, const std::optional<Decimal>& perStockUnit, const SaleLine& line)
{
    if (!wanted)
        return Decimal();
    if (!perStockUnit)
        return std::nullopt;
    return Decimal::product({*perStockUnit, line.conversion, line.qty}, Decimal::kPlaces,
                            Decimal::Rounding::HalfAwayFromZero);
}

Decimal listDiscount(const SaleLine& line, Decimal percent)
{
    // An amount of 250 at 4 percent gives 250 × 4 / 100 = 10.
    return Decimal::quotient({line.amount, percent}, {Decimal(100)}, Decimal::kPlaces,
                             Decimal::Rounding::HalfAwayFromZero);
}

Decimal chargedAmount(const BillParts& parts, bool pricesIncludeTax)
{
    return pricesIncludeTax ? parts.amount : parts.amount + parts.salesTax;
}

Decimal billAmount(const BillParts& parts, bool pricesIncludeTax)
{
    // Amount 1000, tax 170, FED 10, commission 50, discount 20 and promotion 5 make 1105, or 935
    // when prices include the tax.
    return (chargedAmount(parts, pricesIncludeTax) + parts.fed - parts.netCommission - parts.discount -
            parts.promotion)
        .round(2);
}

}  // namespace pos
