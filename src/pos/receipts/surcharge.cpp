/*
 * Works out an instalment's late surcharge by counting the periods begun after the grace limit and
 * scaling the monthly rates to the length of one period.
 */
#include "pos/receipts/surcharge.h"

#include <array>

namespace pos {

namespace {

// A frequency's period in days and its share of a monthly rate.
struct SurchargePeriod {
    int days;
    int monthsNumerator;
    int monthsDenominator;
};

// Indexed by insType, so the order of the rows is fixed.
constexpr std::array<SurchargePeriod, 7> kSurchargePeriods{{
    {1, 1, 30},     // daily
    {7, 7, 30},     // weekly
    {14, 14, 30},   // bi monthly
    {30, 1, 1},     // monthly
    {90, 3, 1},     // quarterly
    {180, 6, 1},    // half yearly
    {365, 12, 1},   // yearly
}};

}  // namespace

QDate graceLimit(QDate due, int graceDays)
{
    return due.addDays(graceDays);
}

LateCharge lateCharge(const SurchargeRates& rates, int insType, QDate due, core::Decimal unpaid, QDate receiptDate)
{
    using core::Decimal;
    const QDate limit = graceLimit(due, rates.graceDays);
    // The range test has to come before the table is indexed.
    if (insType < 0 || insType >= int(kSurchargePeriods.size()) || !due.isValid() || receiptDate <= limit
        || unpaid <= Decimal())
        return {};
    const SurchargePeriod period = kSurchargePeriods[std::size_t(insType)];
    const qint64 daysLate = limit.daysTo(receiptDate);
    // Integer round-up: 8 days late on a weekly plan gives (8 + 6) / 7 = 2 periods; at a monthly
    // amount of 300 the fixed part is 2 * 300 * 7 / 30 = 140.
    const Decimal periods(std::int64_t((daysLate + period.days - 1) / period.days));
    constexpr auto even = Decimal::Rounding::HalfToEven;
    return {Decimal::quotient({periods, rates.monthlyAmount, period.monthsNumerator}, {period.monthsDenominator}, 0,
                              even),
            Decimal::quotient({periods, unpaid, rates.monthlyPercent, period.monthsNumerator},
                              {100, period.monthsDenominator}, 0, even)};
}

}  // namespace pos
