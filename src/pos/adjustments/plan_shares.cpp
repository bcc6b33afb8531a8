/*
 * Reduces a plan to a ratio of principal to whole and applies it to amounts, a whole of zero
 * standing for no plan.
 */
#include "pos/adjustments/plan_shares.h"

namespace pos {

PlanShares PlanShares::of(std::optional<core::Decimal> bill, std::optional<core::Decimal> hire,
                          std::optional<core::Decimal> advance)
{
    PlanShares shares;
    if (!bill || !hire || !advance || (*bill + *hire).isZero())
        return shares;
    shares.principal_ = *bill - *advance;
    shares.whole_ = *bill + *hire - *advance;
    return shares;
}

AmountParts PlanShares::split(core::Decimal amount) const
{
    if (!any())
        return {amount, {}};
    // With bill 1000, hire 200 and advance 100, 150 splits into 122.73 and 27.27.
    const core::Decimal principal =
        core::Decimal::quotient({amount, principal_}, {whole_}, 2, core::Decimal::Rounding::HalfAwayFromZero);
    return {principal, (amount - principal).round(2)};
}

}  // namespace pos
