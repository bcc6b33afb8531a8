/*
 * Splits each payment by the difference of two rounded running totals, so rounding errors do not
 * pile up over a plan.
 */
#include "database/instalment_split.h"

namespace database {

InstalmentSplit::InstalmentSplit(core::Decimal principal, core::Decimal hire)
{
    if ((principal + hire).isZero())
        return;
    principal_ = principal;
    whole_ = principal + hire;
}

InstalmentSplit::Parts InstalmentSplit::of(core::Decimal paidBefore, core::Decimal amount) const
{
    // With principal 2 and hire 1, three payments of 1 take 0.67, 0.66 and 0.67 as principal.
    const core::Decimal principal = principalOfPaid(paidBefore + amount) - principalOfPaid(paidBefore);
    return {principal, amount - principal};
}

core::Decimal InstalmentSplit::principalOfPaid(core::Decimal paid) const
{
    return core::Decimal::quotient({paid, principal_}, {whole_}, 2, core::Decimal::Rounding::HalfToEven);
}

}  // namespace database
