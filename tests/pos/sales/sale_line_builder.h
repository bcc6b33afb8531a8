#pragma once

#include "pos/pricing/sale_line.h"
#include "support/decimal_literal.h"

#include <QString>

// A sale line of one item with its quantity, rate, conversion, discount and
// tax rates (the first being the line's total).
inline pos::SaleLine saleLine(const QString& item, const char* qty, const char* rate, const char* conversion = "1",
                              const char* discount = "0", const char* taxPercent = "17", const char* tax2 = "0")
{
    pos::SaleLine line;
    line.itemCode = item;
    line.description = item;
    line.unit = "PCS";
    line.qty = *core::Decimal::parse(qty);
    line.rate = *core::Decimal::parse(rate);
    line.conversion = *core::Decimal::parse(conversion);
    line.amount = line.qty * line.rate * line.conversion;
    line.discount = *core::Decimal::parse(discount);
    line.taxPercent = *core::Decimal::parse(taxPercent);
    line.taxRates[0] = line.taxPercent;
    line.taxRates[1] = *core::Decimal::parse(tax2);
    return line;
}

