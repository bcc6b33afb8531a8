#pragma once

#include "core/decimal.h"

#include <QString>

#include <cstdint>

namespace core {

// The whole number a typed id begins with: leading blanks skipped, an
// optional sign, then digits ("07" 7, "12abc" 12, "-1" -1); text that does
// not begin with a number, or a number past the 32-bit range, gives 0.
std::int64_t leadingNumber(const QString& text);

// The amount a typed cell begins with: blanks, tabs and line feeds
// ignored, then the longest run that forms a number (sign, digits, one
// decimal point, exponent); "12abc" 12, "1,500" 1 (a group separator ends
// it), "-2.5e1" -25. Text that does not begin with a number, or a number
// out of Decimal's range, gives 0.
Decimal leadingAmount(const QString& text);

}  // namespace core
