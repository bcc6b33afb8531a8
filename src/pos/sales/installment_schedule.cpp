#include "pos/sales/installment_schedule.h"

#include "common/my_round.h"
#include "database/instalment_split.h"
#include "pos/sales/sale_header.h"

#include <array>

namespace pos {

namespace {

using core::Decimal;
constexpr auto kShareRounding = Decimal::Rounding::HalfToEven;

// Qt's weekday (Monday 1 … Sunday 7) of a holiday digit (Sunday 1 … Saturday 7).
int qtWeekday(QChar digit)
{
    const int day = digit.digitValue();
    return day == 1 ? Qt::Sunday : day - 1;
}

}  // namespace

int installmentTypeDays(int type)
{
    static constexpr std::array<int, 7> kDays{1, 7, 14, 30, 90, 180, 365};
    return type >= 0 && type < int(kDays.size()) ? kDays[type] : 0;
}

QDate shiftPastHolidays(QDate date, const QString& holidays)
{
    for (const QChar digit : holidays) {
        if (digit >= u'1' && digit <= u'7' && date.dayOfWeek() == qtWeekday(digit))
            date = date.addDays(1);
    }
    return date;
}

ScheduleOutcome createInstallments(QDate docDate, const InstallmentPlan& plan, const InstallmentTotals& totals,
                                   const QString& holidays)
{
    const Decimal count = plan.count;
    if (count <= Decimal() || count.round(0) != count)
        return {};
    const int n = int(count.truncated());
    const std::int32_t step = common::myRound(plan.roundingStep, 0);
    const Decimal net = totals.net;
    const Decimal share(common::myRound(Decimal::quotient({net}, {count}, 0, kShareRounding), step));
    // The last instalment takes the rest. Of a plan that owes something, none
    // is built whose last instalment would owe nothing or less; a plan that
    // owes nothing or less is built as it stands.
    if (net > Decimal() && net - share * Decimal(n - 1) <= Decimal())
        return {std::nullopt, kStepTooLarge};

    std::vector<Installment> rows;
    rows.reserve(n);
    QDate due = docDate;
    Decimal total;
    const Decimal principalPart = totals.presentValue - totals.advance;
    const database::InstalmentSplit split(principalPart, net - principalPart);
    for (int i = 0; i < n; ++i) {
        due = shiftPastHolidays(due.addDays(installmentTypeDays(plan.type)), holidays);
        Installment row;
        row.number = i + 1;
        row.dueDate = due;
        row.amount = i == n - 1 ? net - total : share;
        const database::InstalmentSplit::Parts parts = split.of(total, row.amount);
        row.principal = parts.principal;
        row.hireCharges = parts.hire;
        rows.push_back(row);
        total += row.amount;
    }
    return {std::move(rows), {}};
}

}  // namespace pos
