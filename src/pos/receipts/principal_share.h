#pragma once

#include "core/decimal.h"

namespace pos {

// How a customer's plan splits what he pays into principal and rent: the
// plan's principal (bill less advance) over principal plus hire charges.
// Without a plan all of it is principal.
struct PrincipalShare {
    core::Decimal principal = 1;
    core::Decimal whole = 1;

    // The principal part of `amount`, to 2 places, a half to the even digit.
    core::Decimal principalOf(core::Decimal amount) const;
    // What the principal part leaves.
    core::Decimal rentOf(core::Decimal amount) const { return amount - principalOf(amount); }
    // Nothing when the plan's principal and hire add up to 0.
    static PrincipalShare ofPlan(core::Decimal principal, core::Decimal hire);
};

}  // namespace pos
