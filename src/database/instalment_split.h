#pragma once

#include "core/decimal.h"

namespace database {

// How a hire plan splits the money paid on it into principal and hire
// charges: the principal part of all that has been paid so far is that sum
// × the plan's principal ÷ (principal + hire), rounded once to the cent (a
// half to the even digit), and a payment takes what it adds to that part.
// So the parts of a schedule's instalments add up to each instalment, to
// the principal and to the hire charges, and a receipt of an instalment
// paid after the ones before it takes that instalment's parts. A plan of
// 0 (or none) makes all of a payment principal.
class InstalmentSplit {
public:
    struct Parts {
        core::Decimal principal;
        core::Decimal hire;
    };

    InstalmentSplit() = default;
    InstalmentSplit(core::Decimal principal, core::Decimal hire);

    // The parts of `amount` paid after `paidBefore` of the plan.
    Parts of(core::Decimal paidBefore, core::Decimal amount) const;

private:
    core::Decimal principalOfPaid(core::Decimal paid) const;

    core::Decimal principal_ = 1;
    core::Decimal whole_ = 1;
};

}  // namespace database
