#pragma once

#include "core/decimal.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace core {

// The whole part of the number a typed id begins with (Decimal::leading):
// "07" 7, "12abc" 12, "-1" -1; a number past the 32-bit range gives 0.
std::int64_t leadingNumber(const QString& text);

}  // namespace core
