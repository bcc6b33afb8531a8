#pragma once

#include "core/decimal.h"

#include <optional>

namespace pos {

// The principal and rent parts of an amount.
struct AmountParts {
    core::Decimal principal;
    core::Decimal rent;
};

// How a customer's instalment plan splits an adjustment: principal is the
// financed part of the bill (BillAmt - Advance), rent the hire charges
// (HireAmt), each over what was left to pay after the advance.
class PlanShares {
public:
    PlanShares() = default;
    // No shares without a plan, when BillAmt or HireAmt is null or they add
    // up to 0, and where the quotient is undefined (Advance null, nothing
    // left after it).
    static PlanShares of(std::optional<core::Decimal> bill, std::optional<core::Decimal> hire,
                         std::optional<core::Decimal> advance);

    bool any() const { return !whole_.isZero(); }
    // The principal rounded once to the cent and the rent the rest, so the
    // parts add up to the amount; without shares all of it is principal.
    AmountParts split(core::Decimal amount) const;

private:
    core::Decimal principal_;
    core::Decimal whole_;
};

}  // namespace pos
