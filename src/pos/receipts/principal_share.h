#pragma once

#include "core/decimal.h"
#include "database/instalment_split.h"

namespace pos {

// How a customer's plan splits what he pays into principal and rent: the
// plan's principal (bill less advance) and hire charges, and what he has
// paid of it before, so that a receipt of an instalment takes the parts
// the schedule gave it. Without a plan all of it is principal.
struct PrincipalShare {
    database::InstalmentSplit split;
    core::Decimal paidBefore;

    core::Decimal principalOf(core::Decimal amount) const { return split.of(paidBefore, amount).principal; }
    core::Decimal rentOf(core::Decimal amount) const { return split.of(paidBefore, amount).hire; }
    // The share of the next payment once `amount` has been paid.
    PrincipalShare after(core::Decimal amount) const { return {split, paidBefore + amount}; }
};

}  // namespace pos
