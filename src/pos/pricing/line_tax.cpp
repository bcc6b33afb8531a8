#include "pos/pricing/line_tax.h"

#include "pos/pricing/price_list.h"
#include "pos/pricing/sale_line.h"

#include <algorithm>

namespace pos {

namespace {

using core::Decimal;
constexpr auto kTaxRounding = Decimal::Rounding::HalfToEven;

// The parts of a line are posted to their tax accounts, and the customer
// owes the line's tax: the first part with a rate (the line's whole rate,
// as the item lookup gives it) takes the tax less the other parts, so the
// further rates inside the whole are not counted twice and no part rounded
// apart leaves a cent between them. A line whose parts have no rate keeps
// them at 0.
void makePartsAddUpToTheTax(SaleLine& line)
{
    const auto carrier = std::find_if(line.taxRates.begin(), line.taxRates.end(),
                                      [](const Decimal& rate) { return !rate.isZero(); });
    if (carrier == line.taxRates.end())
        return;
    const auto carrierIndex = std::size_t(carrier - line.taxRates.begin());
    Decimal others;
    for (std::size_t tax = 0; tax < line.taxAmounts.size(); ++tax)
        if (tax != carrierIndex)
            others += line.taxAmounts[tax].value_or(Decimal());
    line.taxAmounts[carrierIndex] = line.taxAmount - others;
}

}  // namespace

Decimal taxablePrice(const SaleLine& line, const PriceList& priceList)
{
    if (!priceList.isEntered())
        return line.rate;
    const std::optional<PriceRow> row = priceList.find(line.itemCode);
    return row && row->baseAmount ? *row->baseAmount : Decimal();
}

void calcLineTax(SaleLine& line, const LineTaxRules& rules, const PriceList& priceList)
{
    calcLineTaxOn(line, rules, taxablePrice(line, priceList));
}

void calcLineTaxOn(SaleLine& line, const LineTaxRules& rules, Decimal price)
{
    const Decimal gross = Decimal::product({line.qty, price, line.conversion},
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
        line.taxAmount = Decimal::quotient({line.taxPercent, gross}, {divisor}, 2, kTaxRounding);
        line.exclTaxAmount = Decimal::quotient({gross, hundred}, {divisor}, 2, kTaxRounding);
    } else {
        line.taxAmount = Decimal::quotient({line.taxPercent, net}, {hundred}, 2, kTaxRounding);
        line.exclTaxAmount = net;
    }
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax) {
        const Decimal rate = line.taxRates[tax];
        line.taxAmounts[tax] =
            Decimal::quotient({net, rate}, {rules.pricesIncludeTax ? hundred + rate : hundred}, 2, kTaxRounding);
    }
    if (rules.partsAddUpToTheTax)
        makePartsAddUpToTheTax(line);
}

}  // namespace pos
