#pragma once

#include "core/decimal.h"

#include <QString>

#include <optional>

namespace pos {

struct SaleLine;

// The description a recompute stops with when a list row lacks a value it needs.
inline const QString kNullValue = QStringLiteral("Invalid use of Null");

// A commission of the list on a line: `perStockUnit` × conversion × qty
// when it is asked for, 0 when not; nullopt (a failure) when it is asked
// for and the list has no value.
std::optional<core::Decimal> lineCommission(bool wanted, const std::optional<core::Decimal>& perStockUnit,
                                            const SaleLine& line);

// The list's discount percent of the line's amount.
core::Decimal listDiscount(const SaleLine& line, core::Decimal percent);

// The sums the bill is made of.
struct BillParts {
    core::Decimal amount;
    core::Decimal salesTax;
    core::Decimal fed;
    core::Decimal netCommission;
    core::Decimal discount;
    core::Decimal promotion;
};

// What the lines charge before FED and deductions: the amounts, with the
// tax added only when prices exclude it (an included tax is inside them).
core::Decimal chargedAmount(const BillParts& parts, bool pricesIncludeTax);

// The bill, at two places: charged + FED − net commission − discount − promotion.
core::Decimal billAmount(const BillParts& parts, bool pricesIncludeTax);

}  // namespace pos
