#include "pos/sales/sale_totals.h"

#include "pos/sales/line_tax.h"
#include "pos/sales/price_list.h"
#include "pos/sales/sale_header.h"
#include "pos/sales/sale_line.h"

namespace pos {

namespace {

using core::Decimal;

const QString kNullValue = QStringLiteral("Invalid use of Null");

// A value as its box shows it: two places, half away from zero.
Decimal shown(Decimal value)
{
    return value.round(2);
}

// `value` when the commission is asked for; nullopt for a failure.
std::optional<Decimal> perStockUnit(bool wanted, const std::optional<Decimal>& value, const SaleLine& line)
{
    if (!wanted)
        return Decimal();
    if (!value)
        return std::nullopt;
    return Decimal::product({*value, line.conversion, line.qty}, Decimal::kPlaces,
                            Decimal::Rounding::HalfAwayFromZero);
}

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
    if (!sale.priceList.isEntered())
        return std::nullopt;
    const SaleChoices& choices = sale.choices;
    sale.fedBasis = FedBasis();
    Decimal distributor, market, trade;
    for (SaleLine& line : sale.lines) {
        Decimal discount;
        if (const PriceRow* row = sale.priceList.find(line.itemCode)) {
            const auto dist = perStockUnit(choices.distributorCommission, row->distributorCommission, line);
            const auto mkt = perStockUnit(choices.marketCommission, row->marketCommission, line);
            const auto trd = perStockUnit(choices.tradeCommission, row->tradeCommission, line);
            if (!dist || !mkt || !trd || (choices.priceListDiscount && !row->discount) || !row->fed)
                return kNullValue;
            if (choices.priceListDiscount)
                discount = Decimal::quotient({line.amount, *row->discount}, {Decimal(100)}, Decimal::kPlaces,
                                             Decimal::Rounding::HalfAwayFromZero);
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
    const Decimal charged = sale.taxRules.pricesIncludeTax ? amount : amount + tax;
    totals.fed = Decimal();
    if (sale.choices.calculateFed && sale.fedBasis.count > 0) {
        const Decimal rate = Decimal::quotient({sale.fedBasis.sum}, {Decimal(sale.fedBasis.count)}, 2,
                                               Decimal::Rounding::HalfToEven);
        totals.fed = Decimal::quotient({charged - totals.marketCommission, rate}, {Decimal(100)}, 2,
                                       Decimal::Rounding::HalfAwayFromZero);
    }
    totals.billAmount = shown(charged + totals.fed - totals.netCommission - discount - promotion);
    return failure;
}

void calcInstTotals(InstallmentTotals& installment, core::Decimal billAmount)
{
    installment.presentValue = shown(billAmount);
    installment.principal = shown(installment.presentValue - installment.advance);
    installment.net = shown(installment.principal + installment.hireCharges);
}

}  // namespace pos
