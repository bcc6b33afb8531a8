#pragma once

#include "core/decimal.h"

namespace db {
class Connection;
}

namespace pos {

// What the sale screen reads of the options at its set-up.
struct SaleOptions {
    // PSOPT.STaxIncl: prices include the sales tax.
    bool pricesIncludeTax = false;
    // ICSETUP.WhTaxPer: the withholding percent of "Calc WH Tax".
    core::Decimal withholdingPercent;
};

// Missing rows or values read as off and 0; a failed read throws.
SaleOptions loadSaleOptions(db::Connection& connection);

}  // namespace pos
