#pragma once

#include "core/decimal.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace core {

// The whole part of the number a typed id begins with (Decimal::leading):
// "07" 7, "12abc" 12, "-1" -1; a number past the 32-bit range gives 0.
std::int64_t leadingNumber(const QString& text);

// The decimal number a typed text begins with, read as the original read a
// typed number: blanks anywhere skipped, an optional sign, digits, a point
// and more digits ("12.5 %" 12.5, "1 2" 12, "abc" 0). Nothing when the
// number is out of range; digits past the fourth place are rounded.
std::optional<Decimal> leadingDecimal(const QString& text);

}  // namespace core
