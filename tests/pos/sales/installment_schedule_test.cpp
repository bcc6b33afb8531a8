/*
 * Builds instalment schedules from a sale's amounts and plan, and checks row amounts, the split
 * into principal and hire charges, and due dates. Two parameterised suites go through a shared
 * helper that derives the totals and then creates the rows; the single tests mostly set the net
 * and present value by hand to reach one rule at a time. Creating a schedule reports a refusal as
 * text, so an empty text has to be read together with the rows in the document.
 */
#include "sale_line_builder.h"

#include "pos/sales/sale_document.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace pos;

// Plan types as the schedule reads them: a daily plan steps one day, a weekly one seven and a
// monthly one thirty.
constexpr int kDaily = 0;
constexpr int kWeekly = 1;
constexpr int kMonthly = 3;

// A Friday, a Wednesday.
const QDate kFriday(2026, 12, 18);
// The weekday matters where holidays are given: two days after this date is a Friday, which
// holiday digit 6 shifts.
const QDate kWednesday(2026, 12, 16);

// The monthly schedule of a sale of kWednesday; nothing when it is refused.
std::vector<Installment> monthlySchedule(const char* bill, const char* advance, const char* hireCharges,
                                         const char* count, const char* step)
{
    SaleDocument sale;
    sale.choices.docDate = kWednesday;
    sale.totals.billAmount = dec(bill);
    sale.installment.advance = dec(advance);
    sale.installment.hireCharges = dec(hireCharges);
    // Turns the bill, advance and hire charges into the totals the schedule is built from, so it
    // has to follow those three and come before createInstallments. For 900, 100 and 200 the
    // amount to spread is 900 - 100 + 200 = 1000, of which 800 is principal.
    sale.calcInstTotals();
    sale.plan = {kMonthly, dec(count), dec(step)};
    if (!sale.createInstallments("").isEmpty())
        return {};
    return sale.schedule;
}

struct AmountCase {
    const char* bill;
    const char* advance;
    const char* hireCharges;
    const char* count;
    const char* step;
    // Expected row amounts; their count is also the expected number of rows, and principals must
    // be just as long because both are read with the same index.
    std::vector<const char*> amounts;
    std::vector<const char*> principals;
};

class ScheduleAmounts : public testing::TestWithParam<AmountCase> {};

TEST_P(ScheduleAmounts, TheLastInstalmentTakesTheRest)
{
    const AmountCase& c = GetParam();
    const std::vector<Installment> schedule = monthlySchedule(c.bill, c.advance, c.hireCharges, c.count, c.step);
    // Has to be fatal: a refused plan comes back as an empty vector, and the loop below would read
    // past its end.
    ASSERT_EQ(schedule.size(), c.amounts.size());
    for (std::size_t i = 0; i < c.amounts.size(); ++i) {
        const Installment& row = schedule[i];
        EXPECT_EQ(row.number, int(i) + 1);
        EXPECT_EQ(row.dueDate, kWednesday.addDays(30 * (int(i) + 1)));
        EXPECT_EQ(row.amount, dec(c.amounts[i]));
        EXPECT_EQ(row.principal, dec(c.principals[i]));
        // The hire part is what the principal leaves of the row, which is why the cases list no
        // hire amounts of their own.
        EXPECT_EQ(row.hireCharges, row.amount - row.principal);
    }
}

// First case: 1000 / 3 = 333.33 goes to 350 at a step of 50, two rows take 700 and the last keeps
// 300; principal is 800/1000 of each, 280, 280 and 240. Steps of 0 and 0.5 both round to whole
// units, so 100 / 3 gives 33 and not 33.5. In the last case -240 / 4 = -60 goes to -50, leaving
// -90, and each row carries -300/-240 = 1.25 times its amount as principal.
INSTANTIATE_TEST_SUITE_P(
    Sale, ScheduleAmounts,
    testing::Values(AmountCase{"900", "100", "200", "3", "50", {"350", "350", "300"}, {"280", "280", "240"}},
                    AmountCase{"100", "0", "0", "3", "0", {"33", "33", "34"}, {"33", "33", "34"}},
                    AmountCase{"1000.50", "0", "0", "3", "0", {"334", "334", "332.50"}, {"334", "334", "332.50"}},
                    AmountCase{"100", "0", "0", "3", "0.5", {"33", "33", "34"}, {"33", "33", "34"}},
                    AmountCase{"800", "0", "200", "1", "50", {"1000"}, {"800"}},
                    // A plan that owes nothing or less is built as it stands.
                    AmountCase{"100", "100", "0", "3", "50", {"0", "0", "0"}, {"0", "0", "0"}},
                    AmountCase{"100", "300", "200", "3", "0", {"0", "0", "0"}, {"0", "0", "0"}},
                    AmountCase{"100", "400", "0", "3", "50", {"-100", "-100", "-100"}, {"-100", "-100", "-100"}},
                    AmountCase{"100", "400", "60", "4", "50", {"-50", "-50", "-50", "-90"},
                               {"-62.50", "-62.50", "-62.50", "-112.50"}}));

struct SplitCase {
    const char* bill;
    const char* advance;
    const char* hireCharges;
    const char* count;
    const char* step;
};

class ScheduleSplit : public testing::TestWithParam<SplitCase> {};

// The parts of every row add up to the row, the principal parts to the
// principal and the hire parts to the hire charges, to the cent.
TEST_P(ScheduleSplit, ThePartsAddUpToTheRowsThePrincipalAndTheHire)
{
    const SplitCase& c = GetParam();
    const std::vector<Installment> schedule = monthlySchedule(c.bill, c.advance, c.hireCharges, c.count, c.step);
    // Also keeps the sums below from being taken over a refused, empty schedule.
    ASSERT_EQ(schedule.size(), std::size_t(dec(c.count).truncated()));
    core::Decimal amounts, principals, hire;
    for (const Installment& row : schedule) {
        EXPECT_EQ(row.principal + row.hireCharges, row.amount) << row.number;
        // Principal must already be in whole cents. The hire part is a difference, so a finer
        // principal would pass the sum above and still leave fractions of a cent in both parts.
        EXPECT_EQ(row.principal.round(2), row.principal) << row.number;
        amounts += row.amount;
        principals += row.principal;
        hire += row.hireCharges;
    }
    EXPECT_EQ(amounts, dec(c.bill) - dec(c.advance) + dec(c.hireCharges));
    EXPECT_EQ(principals, dec(c.bill) - dec(c.advance));
    EXPECT_EQ(hire, dec(c.hireCharges));
}

// The case of 0.03 and 0.04 over seven rows is the extreme one: 0.07 / 7 = 0.01 rounds to 0, so
// six rows are zero and the last carries all 0.07.
INSTANTIATE_TEST_SUITE_P(Sale, ScheduleSplit,
                         testing::Values(SplitCase{"4000", "0", "400", "6", "10"},
                                         SplitCase{"4400", "400", "400", "6", "10"},
                                         SplitCase{"900", "100", "200", "3", "50"},
                                         SplitCase{"12345.67", "1000", "1234.50", "7", "50"},
                                         SplitCase{"25000", "5000", "3333.33", "12", "100"},
                                         SplitCase{"999.99", "0.99", "1", "4", "5"},
                                         SplitCase{"1000.50", "0", "0", "3", "0"},
                                         SplitCase{"0.03", "0", "0.04", "7", "0"},
                                         SplitCase{"100", "400", "60", "4", "50"},
                                         SplitCase{"500", "1234.56", "78.90", "5", "10"}));

TEST(InstallmentSchedule, EqualInstalmentsSplitAsTheirRunningSumDoes)
{
    std::vector<std::pair<core::Decimal, core::Decimal>> parts;
    for (const Installment& row : monthlySchedule("4000", "0", "400", "6", "10"))
        parts.emplace_back(row.principal, row.hireCharges);
    // Each principal is the rounded running share less the one before. Rows are 730 and the last
    // 750, with 4000/4400 of them principal: 730 gives 663.64, 1460 gives 1327.27, so the second
    // row gets 663.63. Rounding each row by itself would give 663.64 five times, and the two cents
    // too many would fall on the last row.
    const std::vector<std::pair<core::Decimal, core::Decimal>> expected{
        {dec("663.64"), dec("66.36")}, {dec("663.63"), dec("66.37")}, {dec("663.64"), dec("66.36")},
        {dec("663.64"), dec("66.36")}, {dec("663.63"), dec("66.37")}, {dec("681.82"), dec("68.18")}};
    EXPECT_EQ(parts, expected);
}

TEST(InstallmentSchedule, WhatBuildsNothingLeavesTheScheduleAsItWas)
{
    SaleDocument sale;
    sale.choices.docDate = kWednesday;
    // Set by hand in place of calcInstTotals, since the amounts before it play no part here.
    sale.installment.net = dec("100");
    sale.installment.presentValue = dec("100");
    // A marker row that none of the plans below would produce alone, so a size of 1 shows that the
    // old schedule was left in place.
    sale.schedule = {Installment{1, kFriday, dec("1"), dec("0"), dec("1")}};
    // A count that is zero, negative or not whole builds nothing and gives no message either; the
    // empty text is no proof that rows were made.
    for (const char* count : {"0", "-1", "2.5"}) {
        sale.plan = {kMonthly, dec(count), dec("0")};
        EXPECT_EQ(sale.createInstallments(""), QString()) << count;
        EXPECT_EQ(sale.schedule.size(), 1u) << count;
    }
    // 25 rounds up to 50, and four of them would leave -50 for the last.
    sale.plan = {kMonthly, dec("4"), dec("50")};
    EXPECT_EQ(sale.createInstallments(""), QString("Rounding step is too large for the number of installments."));
    EXPECT_EQ(sale.schedule.size(), 1u);
}

TEST(InstallmentSchedule, DueDatesMovePastTheHolidays)
{
    SaleDocument sale;
    sale.installment.net = dec("500");
    sale.installment.presentValue = dec("500");
    sale.plan = {kWeekly, dec("3"), dec("0")};
    sale.choices.docDate = kFriday;
    sale.createInstallments("6");
    std::vector<QDate> due;
    for (const Installment& row : sale.schedule)
        due.push_back(row.dueDate);
    // 7 days on is a Friday again, which digit 6 moves to the Saturday, day 8. The following weeks
    // land on Saturdays and need no shift.
    EXPECT_EQ(due, (std::vector<QDate>{kFriday.addDays(8), kFriday.addDays(15), kFriday.addDays(22)}));

    sale.plan.type = kDaily;
    sale.plan.count = dec("4");
    sale.choices.docDate = kWednesday;
    sale.createInstallments("6");
    due.clear();
    for (const Installment& row : sale.schedule)
        due.push_back(row.dueDate);
    // Day 2 is the Friday and moves to day 3. The next row counts on from the shifted date, to day
    // 4; counting from the unshifted one would put two instalments on day 3.
    EXPECT_EQ(due, (std::vector<QDate>{kWednesday.addDays(1), kWednesday.addDays(3), kWednesday.addDays(4),
                                       kWednesday.addDays(5)}));
}

TEST(InstallmentSchedule, OneGoThroughTheHolidayDigits)
{
    const QDate saturday = kFriday.addDays(1);
    const QDate sunday = kFriday.addDays(2);
    struct Case {
        QDate date;
        const char* holidays;
        QDate shifted;
    };
    // Digits run from 1 for Sunday to 7 for Saturday and are tried once each, in the order given.
    // "67" takes Friday to Saturday and on to Sunday, but "76" has already passed 7 when 6 moves
    // the date, so it stays on Saturday. "17" likewise ends on a Sunday that is itself listed.
    // Characters that name no weekday are passed over.
    for (const Case& c : {Case{saturday, "17", sunday}, Case{kFriday, "67", sunday}, Case{kFriday, "76", saturday},
                          Case{kFriday, "", kFriday}, Case{kFriday, "0x8", kFriday}}) {
        EXPECT_EQ(shiftPastHolidays(c.date, c.holidays), c.shifted) << c.holidays;
    }
}

TEST(InstallmentSchedule, MonthlyIsThirtyDays)
{
    SaleDocument sale;
    sale.installment.net = dec("300");
    sale.installment.presentValue = dec("300");
    sale.plan = {kMonthly, dec("3"), dec("0")};
    sale.choices.docDate = QDate(2026, 1, 31);
    sale.createInstallments("");
    ASSERT_EQ(sale.schedule.size(), 3u);
    // 31 January plus 30 days is 2 March, as February 2026 has 28 days; a calendar month would
    // have ended on 28 February. The third row is 90 days on, 1 May.
    EXPECT_EQ(sale.schedule[0].dueDate, QDate(2026, 3, 2));
    EXPECT_EQ(sale.schedule[2].dueDate, QDate(2026, 5, 1));
}

}  // namespace
