#pragma once

#include <QString>

#include <cstdint>

namespace core {

// The whole number a typed id begins with: leading blanks skipped, an
// optional sign, then digits ("07" 7, "12abc" 12, "-1" -1); text that does
// not begin with a number, or a number past the 32-bit range, gives 0.
std::int64_t leadingNumber(const QString& text);

}  // namespace core
