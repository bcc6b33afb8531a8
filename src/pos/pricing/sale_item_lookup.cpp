#include "pos/pricing/sale_item_lookup.h"

#include "platform/db/query.h"
#include "pos/pricing/price_list.h"
#include "pos/pricing/sale_line.h"

namespace pos {

namespace {

using core::Decimal;

// The list's price and promotion for the line's item; 0 for both when the
// list has no row or an empty value.
void takeListPrice(SaleLine& line, const PriceList& priceList)
{
    const std::optional<PriceRow> row = priceList.find(line.itemCode);
    line.rate = row && row->price ? *row->price : Decimal();
    line.promoRate = row && row->promotion ? *row->promotion : Decimal();
    line.promoAmount = Decimal();
}

}  // namespace

void takeItemTaxes(SaleLine& line, const database::FoundItem& item, const WithholdingTax& withholding)
{
    std::array<Decimal, SaleLine::kTaxes> rates;
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax)
        rates[tax] = item.taxRates[tax].value_or(Decimal());
    // The withholding tax comes on top of the sales tax; standing in for
    // it, it left every line of a company without a withholding percent
    // untaxed while "Calc WH Tax" is ticked, as it is from set-up on.
    Decimal total = withholding.ticked ? withholding.percent : Decimal();
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax)
        if (tax > 0 || !(withholding.ticked && withholding.replacesMainTax))
            total += rates[tax];
    line.taxPercent = total;
    line.taxRates = rates;
    line.taxRates[0] = total;
    line.taxAccounts = item.refundableAccounts;
}

SaleItemLookup::SaleItemLookup(db::Connection& connection)
    : items_(connection),
      unit_(std::make_unique<db::Query>(connection, "SELECT Conver FROM ICUNIT WHERE ItemID = ? AND Unit = ?"))
{
}

SaleItemLookup::~SaleItemLookup() = default;

void SaleItemLookup::lookupItem(SaleLine& line, const PriceList& priceList, const WithholdingTax& withholding)
{
    if (line.itemCode.isEmpty()) {
        line.description.clear();
        return;
    }
    const auto item = items_.find(line.itemCode);
    if (!item) {
        line.description.clear();
        line.taxPercent = Decimal();
        line.taxRates.fill(Decimal());
        line.taxAmounts.fill(std::nullopt);
        return;
    }
    line.itemCode = item->itemId;
    line.description = item->description;
    if (priceList.isEntered())
        takeListPrice(line, priceList);
    line.unit = item->stockUnit;
    line.conversion = Decimal(1);

    takeItemTaxes(line, *item, withholding);
}

void SaleItemLookup::lookupUnitConversion(SaleLine& line)
{
    if (line.unit.isEmpty())
        return;
    unit_->exec({line.itemCode, line.unit});
    std::optional<Decimal> conversion;
    if (unit_->next() && !unit_->isNull("Conver"))
        conversion = unit_->decimal("Conver");
    unit_->readToEnd();
    if (conversion) {
        line.conversion = *conversion;
    } else if (const auto item = items_.find(line.itemCode)) {
        line.unit = item->stockUnit;
        line.conversion = Decimal(1);
    } else {
        line.conversion = Decimal(1);
    }
    line.amount = Decimal::product({line.qty, line.rate, line.conversion}, Decimal::kPlaces,
                                   Decimal::Rounding::HalfAwayFromZero);
}

}  // namespace pos
