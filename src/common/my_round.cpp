/*
 * Rounds an amount to a multiple of a whole step using integer arithmetic only. It finds the
 * multiple at or below the amount, compares the distances to both neighbours and narrows the
 * nearer one to 32 bits.
 */
#include "common/my_round.h"

#include <cstdlib>
#include <limits>

namespace common {

namespace {

std::int32_t toInt32(std::int64_t whole)
{
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(whole);
}

// Floor division: the quotient rounded toward minus infinity.
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    // Division truncates toward zero, so a negative value with a remainder needs one less: -70000
    // / 50000 gives -1, corrected to -2.
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

std::int32_t myRound(core::Decimal amount, std::int32_t step)
{
    if (step == 0)
        return toInt32(amount.round(0, core::Decimal::Rounding::HalfToEven).truncated());

    // Work in ten-thousandths so a fractional amount is measured exactly.
    const std::int64_t stepUnits = std::llabs(static_cast<std::int64_t>(step)) * core::Decimal::kScale;
    const std::int64_t lower = floorDiv(amount.units(), stepUnits) * stepUnits;
    if (lower == amount.units())
        return toInt32(lower / core::Decimal::kScale);
    const std::int64_t upper = lower + stepUnits;
    // The strict comparison sends ties up: 12.5 with step 5 lies 25000 units from both 10 and 15,
    // and gives 15. For -7 the neighbours are -10 and -5, and -5 is nearer.
    const bool lowerIsNearer = amount.units() - lower < upper - amount.units();
    return toInt32((lowerIsNearer ? lower : upper) / core::Decimal::kScale);
}

}  // namespace common
