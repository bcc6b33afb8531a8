#pragma once

#include "core/decimal.h"

#include <QDate>

namespace pos {

// A collection type's late surcharge: monthly rates, and the days after a
// due date before an instalment counts as late.
struct SurchargeRates {
    core::Decimal monthlyAmount;  // PSCOLL.SurAmt
    core::Decimal monthlyPercent; // PSCOLL.SurPer, a whole percent
    int graceDays = 0;
};

// The two surcharges of one instalment, each a whole amount.
struct LateCharge {
    core::Decimal fixed;
    core::Decimal percentage;
};

// The last day an instalment due on `due` is not yet late.
QDate graceLimit(QDate due, int graceDays);

// What an instalment of plan frequency `insType` (0 daily ... 6 yearly),
// due on `due` with `unpaid` still open, carries on `receiptDate`: per
// period begun since the grace limit, the monthly rates scaled by days of a
// 30-day month below a month and by whole months from a month up, each
// rounded to a whole amount with a half going to the even neighbour. Zero
// when it is not late, nothing is unpaid or the frequency is unknown.
LateCharge lateCharge(const SurchargeRates& rates, int insType, QDate due, core::Decimal unpaid, QDate receiptDate);

}  // namespace pos
