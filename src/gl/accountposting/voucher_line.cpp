/*
 * Rounds line amounts and adds lines up to show whether a voucher balances.
 */
#include "gl/accountposting/voucher_line.h"

namespace gl::accountposting {

core::Decimal roundedLine(core::Decimal amount)
{
    return amount.round(2, core::Decimal::Rounding::HalfToEven);
}

// Adds the amounts as they stand, so lines left unrounded can show a difference.
core::Decimal voucherDifference(const std::vector<VoucherLine>& lines)
{
    core::Decimal sum;
    for (const VoucherLine& line : lines)
        sum += line.amount;
    return sum;
}

}  // namespace gl::accountposting
