/*
 * Recomputes a sale's commissions, line discounts, sums, FED and bill from its lines, the user's
 * choices and the price list. calcTotals runs calcCommissions first, because that pass can change
 * discounts and taxes on the lines and sets the net commission and FED basis used further on. The
 * line sums go into the bill unrounded, while SaleTotals receives them rounded to two places. The
 * instalment header is derived separately from a bill amount handed in.
 */
#include "pos/sales/sale_totals.h"

#include "pos/pricing/line_tax.h"
#include "pos/pricing/price_list.h"
#include "pos/pricing/price_list_terms.h"
#include "pos/sales/sale_header.h"
#include "pos/pricing/sale_line.h"

namespace pos {

namespace {

using core::Decimal;

// A value as its box shows it: two places, half away from zero.
Decimal shown(Decimal value)
{
    return value.round(2);
}

// Taxes are worked out again only when the discount really changes; otherwise the line keeps the
// tax it has.
void setDiscount(SaleLine& line, Decimal discount, const SaleRecompute& sale)
{
    if (line.discount == discount)
        return;
    line.discount = discount;
    calcLineTax(line, sale.taxRules, sale.priceList);
}

}  // namespace

std::optional<QString> calcCommissions(const SaleRecompute& sale)
{
    // Returns before the basis is reset, so without a list the earlier FED basis, commissions and
    // discounts remain in force.
    if (!sale.priceList.isEntered())
        return std::nullopt;
    const SaleChoices& choices = sale.choices;
    sale.fedBasis = FedBasis();
    Decimal distributor, market, trade;
    for (SaleLine& line : sale.lines) {
        Decimal discount;
        if (const std::optional<PriceRow> row = sale.priceList.find(line.itemCode)) {
            const auto dist = lineCommission(choices.distributorCommission, row->distributorCommission, line);
            const auto mkt = lineCommission(choices.marketCommission, row->marketCommission, line);
            const auto trd = lineCommission(choices.tradeCommission, row->tradeCommission, line);
            // Tested before anything is added, so the failing line contributes nothing. Lines
            // before it keep their new discounts and their share of the FED basis, but the
            // commission totals below are not reached.
            if (!dist || !mkt || !trd || (choices.priceListDiscount && !row->discount) || !row->fed)
                return kNullValue;
            if (choices.priceListDiscount)
                discount = listDiscount(line, *row->discount);
            distributor += *dist;
            market += *mkt;
            trade += *trd;
            sale.fedBasis.sum += *row->fed;
            ++sale.fedBasis.count;
        }
        setDiscount(line, discount, sale);
    }
    SaleTotals& totals = sale.totals;
    totals.distributorCommission = shown(distributor);
    totals.marketCommission = shown(market);
    totals.tradeCommission = shown(trade);
    // Adds the unrounded sums, so it can differ from the shown parts: 1.004 and 1.004 show as 1.00
    // each, yet together give 2.01.
    totals.netCommission = shown(choices.specialCommission + distributor + market + trade + choices.bonusCommission);
    return std::nullopt;
}

std::optional<QString> calcTotals(const SaleRecompute& sale)
{
    const auto failure = calcCommissions(sale);
    Decimal quantity, amount, tax, discount, promotion;
    for (const SaleLine& line : sale.lines) {
        quantity += line.qty;
        amount += line.amount;
        tax += line.taxAmount;
        discount += line.discount;
        promotion += line.promoAmount;
    }
    SaleTotals& totals = sale.totals;
    totals.quantity = shown(quantity);
    totals.amount = shown(amount);
    totals.salesTax = shown(tax);
    totals.discount = shown(discount);
    totals.promotion = shown(promotion);
    // Tax-inclusive prices already carry the tax in the amount: neither the
    // FED nor the bill adds it again.
    BillParts bill{amount, tax, {}, totals.netCommission, discount, promotion};
    // Taken before bill.fed is filled, because FED is itself worked out from this amount.
    const Decimal charged = chargedAmount(bill, sale.taxRules.pricesIncludeTax);
    totals.fed = Decimal();
    if (sale.choices.calculateFed && sale.fedBasis.count > 0) {
        // The average of the found rates, with ties going to the even digit: 33.01 over 2 lines is
        // 16.505 and becomes 16.50. With 1000 charged and a market commission of 50, FED is 950 *
        // 16.50 / 100 = 156.75. The count test above keeps the division from meeting zero.
        const Decimal rate = Decimal::quotient({sale.fedBasis.sum}, {Decimal(sale.fedBasis.count)}, 2,
                                               Decimal::Rounding::HalfToEven);
        totals.fed = Decimal::quotient({charged - totals.marketCommission, rate}, {Decimal(100)}, 2,
                                       Decimal::Rounding::HalfAwayFromZero);
    }
    bill.fed = totals.fed;
    totals.billAmount = billAmount(bill, sale.taxRules.pricesIncludeTax);
    return failure;
}

void calcInstTotals(InstallmentTotals& installment, core::Decimal billAmount)
{
    // Each figure builds on the rounded one before it, so the order matters: a bill of 1000, an
    // advance of 200 and hire charges of 80 give 1000, 800 and 880.
    installment.presentValue = shown(billAmount);
    installment.principal = shown(installment.presentValue - installment.advance);
    installment.net = shown(installment.principal + installment.hireCharges);
}

}  // namespace pos
