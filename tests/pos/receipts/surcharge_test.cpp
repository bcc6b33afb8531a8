/*
 * Tests the receipt arithmetic without a database: late surcharges, due and outstanding sums, the
 * state of an instalment on a date, and the limits of what is to be received. Rows are built in
 * memory and summarised for a given receipt date, so no result depends on today's date.
 */
#include "pos/receipts/instalment_summary.h"
#include "pos/receipts/receipt_totals.h"

#include <gtest/gtest.h>

namespace {

using core::Decimal;

// The text has to be a valid decimal, since the parsed result is dereferenced directly.
Decimal amountOf(const char* text)
{
    return *Decimal::parse(text);
}

pos::InstalmentRow lateRow(int insType, QDate due, const char* amount, const char* paid = "0")
{
    pos::InstalmentRow row;
    row.insType = insType;
    row.dueDate = due;
    row.insAmt = amountOf(amount);
    row.recAmt = amountOf(paid);
    return row;
}

// Fixed and percentage surcharges are worked out side by side; the larger is then taken to the
// nearest multiple of five, so 47 becomes 45 and 3 becomes 5.
TEST(ReceiptSurcharge, LateInstalmentsCarryTheLargerRuleToAMultipleOfFive)
{
    const QDate march1(2026, 3, 1);
    const struct {
        const char* what;
        // The percentage applies to what is still unpaid: (1000 - 400) at 2% for 2 months is 24. A
        // period once begun counts whole, so 9 days make 2 weeks and 12 days a full quarter, at
        // three times the monthly rates.
        pos::InstalmentRow row;
        // In order: fixed amount per month, percent per month, days of grace. Shorter periods fit
        // a 30-day month: two weeks of 100 are 100 * 14 / 30 = 46.67, rounded to 47, and one day
        // of 75 is 2.5, rounded to 2.
        pos::SurchargeRates rates;
        QDate receiptDate;
        const char* fixed;
        const char* percentage;
        const char* surcharge;
    } cases[] = {
        {"monthly, 45 days past a 5-day grace: 2 months", lateRow(3, march1, "1000", "400"), {100, 2, 5},
         QDate(2026, 4, 20), "200", "24", "200"},
        {"weekly, 9 days: 2 weeks", lateRow(1, march1, "500"), {100, 2, 0}, QDate(2026, 3, 10), "47", "5", "45"},
        {"daily, 2.5 a day rounds to even", lateRow(0, march1, "300"), {75, 0, 0}, QDate(2026, 3, 2), "2", "0", "0"},
        {"daily percentage, 10 days", lateRow(0, march1, "300"), {0, 3, 0}, QDate(2026, 3, 11), "0", "3", "5"},
        {"on the due date", lateRow(3, march1, "300"), {100, 2, 3}, march1, "0", "0", "0"},
        {"on the grace limit", lateRow(3, march1, "300"), {100, 2, 3}, QDate(2026, 3, 4), "0", "0", "0"},
        {"a day past the grace limit", lateRow(3, march1, "300"), {100, 2, 3}, QDate(2026, 3, 5), "100", "6",
         "100"},
        {"quarterly, 12 days late: one quarter", lateRow(4, march1, "300"), {10, 1, 0}, QDate(2026, 3, 13), "30",
         "9", "30"},
        {"paid in full", lateRow(3, march1, "300", "300"), {100, 2, 0}, QDate(2026, 6, 1), "0", "0", "0"},
        {"unknown frequency", lateRow(9, march1, "300"), {100, 2, 0}, QDate(2026, 6, 1), "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pos::InstalmentSummary summary = pos::summarizeInstalments({c.row}, c.rates, c.receiptDate);
        EXPECT_EQ(summary.fixedSurcharge, amountOf(c.fixed));
        EXPECT_EQ(summary.percentageSurcharge, amountOf(c.percentage));
        EXPECT_EQ(summary.surcharge(), amountOf(c.surcharge));
    }
}

TEST(ReceiptSurcharge, DueAndOutstandingSumsAndTheFirstPlansShare)
{
    const QDate date(2026, 4, 1);
    // The overpaid 100 is set against the other rows: due is -100 + 300 = 200, counting the row
    // that falls on the date itself, and outstanding adds the future 500 to make 700.
    pos::InstalmentRow first = lateRow(3, QDate(2026, 3, 1), "500", "600");  // overpaid by 100
    first.billAmt = 1200;
    first.advance = 200;
    first.hireAmt = 250;
    const pos::InstalmentRow due = lateRow(3, date, "500", "200");
    const pos::InstalmentRow future = lateRow(3, QDate(2026, 5, 1), "500");
    const pos::InstalmentSummary summary = pos::summarizeInstalments({first, due, future}, {}, date);
    EXPECT_EQ(summary.due, Decimal(200));
    EXPECT_EQ(summary.outstanding, Decimal(700));
    // Principal is 1200 - 200 = 1000 out of 1250 with the hire charge, or four fifths, so 1000
    // gives 800.
    EXPECT_EQ(summary.share.principalOf(1000), Decimal(800));

    // With no rows there is no plan to split by, so the whole amount is principal and the rent is
    // zero.
    const pos::InstalmentSummary none = pos::summarizeInstalments({}, {}, date);
    EXPECT_EQ(none.share.principalOf(amountOf("950.00")), amountOf("950.00"));
    EXPECT_EQ(none.share.rentOf(amountOf("950.00")), Decimal());
}

// With 3 days of grace from 1 March, the 3rd is within grace and the 5th is late. Payment counts
// before lateness: exactly 500 is Paid on the 5th, and 600 is Other, not Paid.
TEST(ReceiptSurcharge, RowStatesOnTheReceiptDate)
{
    const QDate due(2026, 3, 1);
    const struct {
        const char* paid;
        QDate date;
        pos::InstalmentState state;
    } cases[] = {
        {"0", QDate(2026, 3, 5), pos::InstalmentState::Late},
        {"500", QDate(2026, 3, 5), pos::InstalmentState::Paid},
        {"100", due, pos::InstalmentState::InGrace},
        {"100", QDate(2026, 3, 3), pos::InstalmentState::InGrace},
        {"0", QDate(2026, 2, 1), pos::InstalmentState::Future},
        {"600", QDate(2026, 3, 2), pos::InstalmentState::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pos::instalmentState(lateRow(3, due, "500", c.paid), 3, c.date), c.state) << c.paid;
}

TEST(ReceiptTotals, MinimumMaximumAndWhatIsToBeReceived)
{
    pos::ReceiptCharges charges{1000, 50, 10, 20, 100, 3000, true};
    pos::ReceiptTotals totals = pos::receiptTotals(charges);
    EXPECT_EQ(totals.minimum, amountOf("940.00"));
    EXPECT_EQ(totals.maximum, Decimal(3040));
    EXPECT_EQ(totals.toBeReceived, amountOf("940.00"));
    // Only the flag changes: a hire sale asks for the minimum, any other sale for the maximum.
    charges.hireSale = false;
    EXPECT_EQ(pos::receiptTotals(charges).toBeReceived, Decimal(3040));
}

}  // namespace
