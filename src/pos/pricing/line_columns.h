#pragma once

namespace pos {

// The positions of the lines grid that the screen addresses by name.
enum SaleColumn {
    ColItemCode = 0,
    ColDescription = 1,
    ColUnit = 2,
    ColConversion = 3,
    ColQty = 4,
    ColRate = 5,
    ColAmount = 6,
    ColDiscount = 7,
    ColTaxPercent = 8,
    ColTaxAmount = 9,
    ColExclTaxAmount = 10,
    ColSerialNo = 11,
    ColEngineNo = 12,
    ColHireAmount = 13,
    ColTaxRate1 = 14,
    ColTaxAmount1 = 19,
    ColTaxAccount1 = 24,
    ColPromoRate = 29,
    ColPromoAmount = 30,
    SaleColumnCount = 31
};

}  // namespace pos
