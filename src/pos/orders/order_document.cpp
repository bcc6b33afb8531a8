/*
 * Works out an order's figures from its lines, switches, settings and price list. computeTotals
 * first runs the price-list terms, which may change line discounts and with them line taxes, then
 * sums the lines and reads the FED and net commission boxes back for the bill. That order matters,
 * since the sums and the bill use what the terms left. Failures of terms and boxes come back as
 * text, not as exceptions.
 */
#include "pos/orders/order_document.h"

#include "core/error.h"
#include "pos/pricing/price_list_terms.h"
#include "pos/pricing/sale_line_edit.h"

namespace pos {

namespace {

using core::Decimal;

const QString kTypeMismatch = QStringLiteral("Type mismatch");

QString standard(Decimal value)
{
    return value.format(2);
}

// One line's part of the terms; nullopt when the list row lacks a value asked for.
struct LineTerms {
    Decimal distributor;
    Decimal market;
    Decimal trade;
    Decimal discount;
    Decimal fed;
};

std::optional<LineTerms> lineTerms(const SaleLine& line, const PriceRow& row, const OrderSwitches& switches)
{
    const auto distributor = lineCommission(switches.distributor, row.distributorCommission, line);
    const auto market = lineCommission(switches.market, row.marketCommission, line);
    const auto trade = lineCommission(switches.trade, row.tradeCommission, line);
    // A missing discount or FED rate matters just while its switch is on; this test is what lets
    // the code below dereference them.
    if (!distributor || !market || !trade || (switches.listDiscount && !row.discount) ||
        (switches.calculateFed && !row.fed))
        return std::nullopt;
    LineTerms terms{*distributor, *market, *trade, {}, {}};
    if (switches.listDiscount)
        terms.discount = listDiscount(line, *row.discount);
    // FED is taken after commissions and discount, so the discount must be set first: amount 1000,
    // commissions 20, 10 and 10, discount 60 and rate 5 give 900 * 5 / 100 = 45.
    if (switches.calculateFed)
        terms.fed = Decimal::quotient({line.amount - terms.distributor - terms.market - terms.trade - terms.discount,
                                       *row.fed},
                                      {Decimal(100)}, Decimal::kPlaces, Decimal::Rounding::HalfAwayFromZero);
    return terms;
}

}  // namespace

std::optional<Decimal> boxNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Decimal();
    return Decimal::parse(text);
}

// Replaces list and header code together, so the two cannot name different lists after this call.
void OrderDocument::setPriceList(PriceList list)
{
    priceList_ = std::move(list);
    header.priceList = priceList_.code();
}

LineTaxRules OrderDocument::taxRules() const
{
    LineTaxRules rules;
    rules.calculateSalesTax = switches.calculateSalesTax;
    rules.pricesIncludeTax = settings.pricesIncludeTax;
    rules.additionalRate = settings.additionalRate;
    rules.unregisteredWholesale = header.typeNature == 1 && header.registrationNo.trimmed().isEmpty();
    rules.partsAddUpToTheTax = false;
    return rules;
}

WithholdingTax OrderDocument::withholding() const
{
    return {switches.withholdingTax, settings.withholdingPercent, true};
}

void OrderDocument::computeLineAmounts(SaleLine& line) const
{
    try {
        calcLineTaxOn(line, taxRules(), line.rate);
    } catch (const core::Error&) {
        // An amount beyond the range leaves the cells as they were.
    }
}

bool OrderDocument::commitCell(SaleLine& line, int column) const
{
    if (!applyNumericCellRule(line, column))
        return false;
    computeLineAmounts(line);
    return true;
}

std::optional<QString> OrderDocument::computePriceListTerms()
{
    if (!priceList_.isEntered())
        return std::nullopt;
    // Both boxes are read before the loop, so text that is no number leaves the lines untouched.
    const auto special = boxNumber(boxes.special);
    const auto bonus = boxNumber(boxes.bonus);
    if (!special || !bonus)
        return kTypeMismatch;
    LineTerms total;
    std::size_t listRow = std::size_t(-1);
    for (SaleLine& line : lines) {
        // An item not on the list keeps these zero terms: it adds nothing to the boxes and loses a
        // discount it had.
        LineTerms terms;
        if (const std::optional<PriceRow> row = priceList_.find(line.itemCode, listRow)) {
            const auto found = lineTerms(line, *row, switches);
            // Earlier lines already carry their new discounts here, while the boxes are not
            // written until the loop is through.
            if (!found)
                return kNullValue;
            terms = *found;
        }
        total.distributor += terms.distributor;
        total.market += terms.market;
        total.trade += terms.trade;
        total.fed += terms.fed;
        if (line.discount != terms.discount) {
            // The discount is part of the taxed amount.
            line.discount = terms.discount;
            computeLineAmounts(line);
        }
    }
    boxes.distributor = standard(total.distributor);
    boxes.market = standard(total.market);
    boxes.trade = standard(total.trade);
    boxes.netCommission = standard(total.distributor + total.market + total.trade + *special + *bonus);
    boxes.fed = standard(total.fed);
    return std::nullopt;
}

std::optional<QString> OrderDocument::computeTotals()
{
    // The failure is held back so that the line sums are still refreshed and can be shown.
    std::optional<QString> failure = computePriceListTerms();
    BillParts parts;
    Decimal quantity;
    for (const SaleLine& line : lines) {
        quantity += line.qty;
        parts.amount += line.amount;
        parts.salesTax += line.taxAmount;
        parts.discount += line.discount;
        parts.promotion += line.promoAmount;
    }
    totals.quantity = quantity.round(2);
    totals.amount = parts.amount.round(2);
    totals.salesTax = parts.salesTax.round(2);
    totals.discount = parts.discount.round(2);
    totals.promotion = parts.promotion.round(2);
    const auto fed = boxNumber(boxes.fed);
    const auto netCommission = boxNumber(boxes.netCommission);
    // A failure of the terms takes precedence over the box error, and the bill amount keeps its
    // former value.
    if (!fed || !netCommission)
        return failure ? failure : kTypeMismatch;
    parts.fed = *fed;
    parts.netCommission = *netCommission;
    // The bill starts from the unrounded line sums, not from the rounded totals above; FED and
    // commission come as the boxes state them.
    totals.billAmount = billAmount(parts, settings.pricesIncludeTax);
    return failure;
}

void OrderDocument::zeroQuantities()
{
    // Rates and discounts stay; the totals are stale until computeTotals runs again.
    for (SaleLine& line : lines) {
        line.qty = Decimal();
        line.amount = Decimal();
        line.taxAmount = Decimal();
        line.exclTaxAmount = Decimal();
        line.promoAmount = Decimal();
    }
}

}  // namespace pos
