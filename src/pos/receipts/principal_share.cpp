/*
 * Takes the principal part of an amount as amount times principal over whole, to two decimals: 50
 * at 80 of 100 gives 40.
 */
#include "pos/receipts/principal_share.h"

namespace pos {

core::Decimal PrincipalShare::principalOf(core::Decimal amount) const
{
    return core::Decimal::quotient({amount, principal}, {whole}, 2, core::Decimal::Rounding::HalfToEven);
}

PrincipalShare PrincipalShare::ofPlan(core::Decimal principal, core::Decimal hire)
{
    if ((principal + hire).isZero())
        return {};
    return {principal, principal + hire};
}

}  // namespace pos
