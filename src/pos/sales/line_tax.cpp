/*
 * Works out a line's tax amount, its amount excluding tax and one amount per separate tax rate,
 * and writes them into the line. The price taxed comes from the entered price list or, without
 * one, from the line's rate; the rules then choose no tax, tax contained in the price, or tax on
 * top. Quantity, conversion, discount and promotion amount must be on the line beforehand.
 */
#include "pos/sales/line_tax.h"

#include "pos/sales/price_list.h"
#include "pos/sales/sale_line.h"

namespace pos {

namespace {

using core::Decimal;
constexpr auto kTaxRounding = Decimal::Rounding::HalfToEven;

}  // namespace

Decimal taxablePrice(const SaleLine& line, const PriceList& priceList)
{
    if (!priceList.isEntered())
        return line.rate;
    const PriceRow* row = priceList.find(line.itemCode);
    // An item the entered list lacks, or lists without a base amount, is taxed on 0, not on its
    // rate.
    return row && row->baseAmount ? *row->baseAmount : Decimal();
}

void calcLineTax(SaleLine& line, const LineTaxRules& rules, const PriceList& priceList)
{
    const Decimal gross = Decimal::product({line.qty, taxablePrice(line, priceList), line.conversion},
                                           Decimal::kPlaces, Decimal::Rounding::HalfAwayFromZero);
    if (!rules.calculateSalesTax) {
        // Components left as they were would be saved with a sale that charges no tax.
        line.taxAmount = Decimal();
        line.exclTaxAmount = gross;
        line.taxAmounts.fill(Decimal());
        return;
    }
    const Decimal net = gross - line.discount - line.promoAmount;
    const Decimal hundred(100);
    if (rules.pricesIncludeTax) {
        const Decimal additional = rules.unregisteredWholesale ? rules.additionalRate : Decimal();
        const Decimal divisor = hundred + line.taxPercent + additional;
        // The price holds the tax, so it is divided out: gross 118 at 18 percent with no
        // additional rate gives 118 × 18 / 118 = 18.00 tax and 100.00 without it.
        line.taxAmount = Decimal::quotient({line.taxPercent, gross}, {divisor}, 2, kTaxRounding);
        line.exclTaxAmount = Decimal::quotient({gross, hundred}, {divisor}, 2, kTaxRounding);
        for (int tax = 0; tax < SaleLine::kTaxes; ++tax)
            line.taxAmounts[tax] =
                Decimal::quotient({net, line.taxRates[tax]}, {hundred + line.taxRates[tax]}, 2, kTaxRounding);
        return;
    }
    line.taxAmount = Decimal::quotient({line.taxPercent, net}, {hundred}, 2, kTaxRounding);
    line.exclTaxAmount = net;
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax)
        line.taxAmounts[tax] = Decimal::quotient({net, line.taxRates[tax]}, {hundred}, 2, kTaxRounding);
}

}  // namespace pos
