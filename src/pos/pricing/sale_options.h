#pragma once

#include "core/decimal.h"

#include <optional>

namespace db {
class Connection;
}

namespace pos {

// What the sale and order screens read of the options at their set-up.
struct SaleOptions {
    // PSOPT.STaxIncl: prices include the sales tax; nothing without a PSOPT
    // row, which leaves the host's word.
    std::optional<bool> pricesIncludeTax;
    // ICSETUP.WhTaxPer: the withholding percent of "Calc WH Tax".
    core::Decimal withholdingPercent;
};

// A missing value reads as off and 0; a failed read throws.
SaleOptions loadSaleOptions(db::Connection& connection);

}  // namespace pos
