#pragma once

#include "core/decimal.h"

#include <QString>

namespace pos {

// The boxes of the adjustment screen as typed (index 0 side 1, 1 side 2),
// with the balance of the customer a transfer goes to.
struct AdjustmentEntry {
    QString locId;
    QString docNo;
    QString typeId[2];
    QString custId[2];
    QString amount;
    QString transferLocId;
    bool transfer = false;
    core::Decimal receiverBalance;
};

// Where a refused entry puts the focus.
enum class EntryField { None, TypeId1, CustId1, Amount, TypeId2, CustId2 };

// The first check an entry fails: `message` empty for a silent refusal,
// `error` for the error icon (else the exclamation). Passed when `passed`.
struct EntryCheck {
    bool passed = false;
    QString message;
    EntryField focus = EntryField::None;
    bool error = false;
};

// The checks before an adjustment is saved, in their order.
EntryCheck validateAdjustment(const AdjustmentEntry& entry);

// The number a box holds as the screen reads it: what its text begins with.
core::Decimal boxAmount(const QString& text);

}  // namespace pos
