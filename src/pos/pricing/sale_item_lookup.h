#pragma once

#include "core/decimal.h"
#include "database/item_by_any_code.h"

#include <QString>

#include <memory>

namespace db {
class Connection;
class Query;
}

namespace pos {

class PriceList;
struct SaleLine;

// Whether the withholding percent is added to an item's tax rates ("Calc
// WH Tax"), and that percent (ICSETUP.whtaxper).
struct WithholdingTax {
    bool ticked = false;
    core::Decimal percent;
    // An order's withholding stands in for the item's main sales tax; a
    // sale's comes on top of it.
    bool replacesMainTax = false;
};

// The item's tax rates and accounts on the line: "Tax Percentage" and tax
// percent 1 the line's whole rate (the withholding percent with the item's
// further classes when ticked), percents 2 to 5 the further classes; a
// class not set counts 0.
void takeItemTaxes(SaleLine& line, const database::FoundItem& item, const WithholdingTax& withholding);

// Fills a sale line from the item and unit typed into it; statements are
// prepared once, on the screen's connection.
class SaleItemLookup {
public:
    explicit SaleItemLookup(db::Connection& connection);
    ~SaleItemLookup();
    SaleItemLookup(const SaleItemLookup&) = delete;
    SaleItemLookup& operator=(const SaleItemLookup&) = delete;

    // The item the line's code names by item code, linked code or serial:
    // its id, description, stock unit, the list's price and promotion, and
    // its tax rates and accounts. An unknown code clears the description and
    // the rates, so the line is refused when it is left.
    void lookupItem(SaleLine& line, const PriceList& priceList, const WithholdingTax& withholding);
    // The line unit's conversion and the amount; a unit the item does not
    // have falls back to the item's own stock unit.
    void lookupUnitConversion(SaleLine& line);

private:
    database::ItemCodeFinder items_;
    std::unique_ptr<db::Query> unit_;
};

}  // namespace pos
