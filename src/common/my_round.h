#pragma once

#include "core/decimal.h"

#include <cstdint>

namespace common {

// The multiple of `step` nearest to `amount`, the upper one on a tie; the
// sign of the step does not matter. A step of 0 rounds the amount to a whole
// number, a half going to the even neighbour. A result outside the 32-bit
// range gives 0.
std::int32_t myRound(core::Decimal amount, std::int32_t step);

}  // namespace common
