#pragma once

#include "core/decimal.h"

namespace pos {

class PriceList;
struct SaleLine;

// What a line's taxes depend on beyond the line itself.
struct LineTaxRules {
    // "Calculate Sales Tax".
    bool calculateSalesTax = true;
    // Prices include the sales tax (PSOPT.staxincl).
    bool pricesIncludeTax = false;
    // Added to the divisor of a tax-inclusive price for a wholesale sale to
    // an unregistered buyer.
    core::Decimal additionalRate;
    bool unregisteredWholesale = false;
    // A posted sale's first taxed part takes the tax less the other parts,
    // so its voucher balances; an order, never posted, keeps each part as
    // its own rate gives it.
    bool partsAddUpToTheTax = true;
};

// The price the line's taxes rest on: the list's base amount when a price
// list is entered (0 when the item has none), else the line's rate.
core::Decimal taxablePrice(const SaleLine& line, const PriceList& priceList);

// Writes the line's tax amount, its amount excluding sales tax and its five
// component amounts; stored amounts round half to even (0.125 gives 0.12).
// The line's "Amount" is left alone.
void calcLineTax(SaleLine& line, const LineTaxRules& rules, const PriceList& priceList);
// The same on a price of one stock unit given by the caller.
void calcLineTaxOn(SaleLine& line, const LineTaxRules& rules, core::Decimal price);

}  // namespace pos
