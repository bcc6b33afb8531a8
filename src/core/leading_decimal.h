#pragma once

#include "core/decimal.h"

#include <QString>

namespace core {

// The number a typed box or cell begins with, read the same on every
// workstation: blanks skipped (also between digits), an optional sign,
// digits with at most one "." and an optional exponent (E or D); "&H" and
// "&O" begin a hexadecimal or octal whole number. Reading stops at the first
// character that cannot go on; text without such a start, or a value out of
// range, gives 0. "12abc" 12, "1 250" 1250, "1.5.2" 1.5, "-.5" -0.5.
Decimal leadingDecimal(const QString& text);

}  // namespace core
