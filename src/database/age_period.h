#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace database {

// The ageing period of an age in days: 0..3 up to each bound (inclusive),
// 4 beyond the last.
inline std::size_t agePeriod(std::int64_t age, const std::array<std::int64_t, 4>& bounds)
{
    std::size_t period = 0;
    while (period < bounds.size() && age > bounds[period])
        ++period;
    return period;
}

}  // namespace database
