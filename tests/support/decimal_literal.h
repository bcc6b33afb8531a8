#pragma once

#include "core/decimal.h"

#include <cstdint>
#include <limits>

// A decimal written in a test as text ("1234.5678"); the text is a valid
// number by construction.
inline core::Decimal dec(const char* text)
{
    return *core::Decimal::parse(text);
}

// The largest decimal there is.
inline const core::Decimal kLargestDecimal = core::Decimal::fromUnits(std::numeric_limits<std::int64_t>::max());
