#pragma once

#include "core/decimal.h"

#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace gl {

struct VoucherDraft;

// A line's debit and credit cells as stored, at 2 decimals.
struct LineAmounts {
    core::Decimal debit;
    core::Decimal credit;
};

// The draft's values checked, each amount cell read once for the rest of
// the save.
struct CheckedValues {
    QString refusal;
    std::vector<LineAmounts> amounts;
};

// What the voucher store refuses besides its line checks, whoever calls
// it; each gives the refusal, empty when the draft passes.
// A date that is no date or lies outside the voucher's month, and amounts
// beyond what the columns hold (checked before the lines, so that such an
// amount is not taken for a blank one).
CheckedValues checkValues(const VoucherDraft& draft);
// A book, configuration, account or sub-ledger entry that names no row,
// whatever title a line carries.
QString unknownIdRefusal(db::Connection& connection, const VoucherDraft& draft);

}  // namespace gl
