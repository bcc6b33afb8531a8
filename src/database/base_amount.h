#pragma once

#include "core/decimal.h"

#include <QString>

#include <optional>

namespace database {

// A price box as the base amount reads it: blanks dropped, then a sign,
// digits with at most one "." and an exponent; the rest is ignored ("1,000"
// is 1, "12abc" 12, "abc" 0). nullopt when the number is beyond the range.
std::optional<core::Decimal> leadingAmount(const QString& text);

// The same reading of a box that holds nothing else; nullopt otherwise.
std::optional<core::Decimal> wholeAmount(const QString& text);

// The price less the three commissions, less the discount percentage on
// that, rounded to 2 places with halves to the even neighbour; nullopt
// when a figure is beyond the range.
std::optional<core::Decimal> baseAmount(const QString& price, const QString& distributor, const QString& market,
                                        const QString& trade, const QString& discount);
std::optional<core::Decimal> baseAmount(core::Decimal price, core::Decimal distributor, core::Decimal market,
                                        core::Decimal trade, core::Decimal discount);

}  // namespace database
