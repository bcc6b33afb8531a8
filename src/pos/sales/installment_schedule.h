#pragma once

#include "pos/sales/installment.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace pos {

struct InstallmentPlan;
struct InstallmentTotals;

// A schedule, or the reason none was built.
struct ScheduleOutcome {
    // nullopt: nothing was asked for and the schedule stays as it is.
    std::optional<std::vector<Installment>> installments;
    QString refusal;
};

inline const QString kStepTooLarge = QStringLiteral("Rounding step is too large for the number of installments.");

// Days from one due date to the next for each instalment type, "Daily" first.
int installmentTypeDays(int type);

// The due date moved past the weekly holidays ("1" Sunday … "7" Saturday),
// going once through the text: a day moved onto a later digit moves again.
QDate shiftPastHolidays(QDate date, const QString& holidays);

// The instalments of a hire sale from its date, plan and header. A count
// that is not a positive whole number builds nothing; when the net
// receivable is positive, a last instalment that would be 0 or less is
// refused.
ScheduleOutcome createInstallments(QDate docDate, const InstallmentPlan& plan, const InstallmentTotals& totals,
                                   const QString& holidays);

}  // namespace pos
