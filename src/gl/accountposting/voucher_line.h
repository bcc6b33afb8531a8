#pragma once

#include "core/decimal.h"

#include <QString>

#include <vector>

namespace gl::accountposting {

// One line of a voucher that posting writes, in the rule's order. The amount
// is signed (debit positive, credit negative) and rounded by the rule to 2
// places, half to even (roundedLine), so the lines' sum is the voucher's.
struct VoucherLine {
    QString accountId;
    int subAccountId = 0;
    QString narration;
    core::Decimal amount;
};

// A line amount as posting writes it: 2 places, an exact half to the even
// neighbour (0.125 is 0.12, 0.135 is 0.14).
core::Decimal roundedLine(core::Decimal amount);

// The sum of the lines; zero for a balanced voucher.
core::Decimal voucherDifference(const std::vector<VoucherLine>& lines);

}  // namespace gl::accountposting
