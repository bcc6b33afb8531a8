/*
 * Feeds single cells and whole rows to the voucher line model and checks what it makes of them.
 * acceptCell() works on a line whose cell has already been set: it may rewrite other cells of that
 * line, and it returns a message that is empty when the cell is accepted. refusal() judges a
 * complete row and totals() sums several, both without a model object. Titles and balances come
 * from the database, and a default narration is carried from one line to the next.
 */
#include "voucher_test.h"

#include "gl/vouchers/voucher_line_model.h"

namespace {

using gl::VoucherLine;
using gl::VoucherLineModel;

class VoucherLineModelTest : public VoucherTest {
protected:
    VoucherLineModel model() { return VoucherLineModel(connection(), gl::LineStore::OnLeavingRow); }
};

TEST_P(VoucherLineModelTest, AnAmountStandsOnOneSideAtTwoDecimals)
{
    // A negative amount changes sides, so -250 as debit becomes a credit of 250. Text is read up
    // to the first character that does not fit a number: "12abc" gives 12 and "1,500" gives 1. An
    // entry on one side sets the other to 0, even when the entry is empty. Ties go to the even
    // digit: 0.125 becomes 0.12 and 0.135 becomes 0.14.
    const struct {
        int column;
        const char* typed;
        const char* debitBefore;
        const char* creditBefore;
        const char* debit;
        const char* credit;
    } cases[] = {
        {gl::kDebit, "-250", "", "", "0", "250"},      {gl::kCredit, "-250", "", "", "250", "0"},
        {gl::kDebit, "12abc", "", "", "12", "0"},      {gl::kCredit, "100", "40", "", "0", "100"},
        {gl::kDebit, "1,500", "", "", "1", "0"},       {gl::kCredit, "33.333", "", "", "0", "33.33"},
        {gl::kDebit, "0.125", "", "", "0.12", "0"},    {gl::kDebit, "0.135", "", "", "0.14", "0"},
        {gl::kDebit, "", "", "9", "0", "0"},           {gl::kCredit, " 2.5e2", "", "", "0", "250"},
    };
    VoucherLineModel lines = model();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " typed \"" << c.typed << "\"");
        VoucherLine typed;
        // The earlier amounts are put in first, so the typed cell meets a line that may already
        // carry a value on the other side.
        typed.debit = c.debitBefore;
        typed.credit = c.creditBefore;
        typed.setCell(c.column, c.typed);
        EXPECT_EQ(lines.acceptCell(typed, c.column), "");
        EXPECT_EQ(typed.debit, c.debit);
        EXPECT_EQ(typed.credit, c.credit);
    }
}

TEST_P(VoucherLineModelTest, TheAccountCheckFillsTitlesBalanceAndNarration)
{
    // Over both vouchers cash stands at 100 - 40 = 60, and party 4 of debtors at 40.
    insertVoucher("JV", 1, QDate(2026, 3, 2), "u", {{kCash, 0, amount(100)}, {kBank, 0, amount(-40)}});
    insertVoucher("JV", 2, QDate(2026, 3, 3), "u", {{kCash, 0, amount(-40)}, {kDebtors, 4, amount(40)}});
    VoucherLineModel lines = model();
    lines.setDefaultNarration("Typed last");

    VoucherLine cash;
    cash.accountId = kCash;
    // Cash has no sub ledger, so the Sub ID typed here is reset to 0 and the sub title becomes
    // NSL. Typing one again later is undone in the same way.
    cash.subId = "3";
    EXPECT_EQ(lines.acceptCell(cash, gl::kAccountId), "");
    EXPECT_EQ(cash.accountTitle, "Cash in hand");
    EXPECT_EQ(cash.subTitle, "NSL");
    EXPECT_EQ(cash.subId, "0");
    EXPECT_EQ(cash.balance, amount(60));
    EXPECT_EQ(cash.narration, "Typed last");
    cash.subId = "4";
    lines.acceptCell(cash, gl::kSubId);
    EXPECT_EQ(cash.subId, "0");

    VoucherLine debtors;
    debtors.accountId = kDebtors;
    // A narration already on the line wins over the default.
    debtors.narration = "Own";
    lines.acceptCell(debtors, gl::kAccountId);
    // Debtors needs a party, so until one is chosen the sub title stays blank and the balance is
    // that of Sub ID 0, which has no postings.
    EXPECT_EQ(debtors.subTitle, "");
    EXPECT_EQ(debtors.balance, amount(0));
    EXPECT_EQ(debtors.narration, "Own");
    debtors.subId = "4";
    lines.acceptCell(debtors, gl::kSubId);
    EXPECT_EQ(debtors.subTitle, "Harbour Traders");
    EXPECT_EQ(debtors.balance, amount(40));
    debtors.subId = "0";
    lines.acceptCell(debtors, gl::kSubId);
    EXPECT_EQ(debtors.subTitle, "Harbour Traders");  // 0 looks nothing up
    // An unknown party clears the title and balance left by party 4, where a Sub ID of 0 kept the
    // title.
    debtors.subId = "9";
    lines.acceptCell(debtors, gl::kSubId);
    EXPECT_EQ(debtors.subTitle, "");
    EXPECT_EQ(debtors.balance, amount(0));

    VoucherLine old;
    // An inactive account is refused before anything is filled in: the balance of 5 survives and
    // the default narration is not applied.
    old.accountId = kOld;
    old.balance = amount(5);
    EXPECT_EQ(lines.acceptCell(old, gl::kAccountId), "Invalid input. Account is inactive.");
    EXPECT_EQ(old.accountTitle, "");
    EXPECT_EQ(old.balance, amount(5));
    EXPECT_EQ(old.narration, "");

    VoucherLine unknown;
    // An unknown account brings no message at this point, only a blank title. The row check is
    // what stops it, because it looks at the title.
    unknown.accountId = "55-555-5555";
    unknown.subId = "2";
    EXPECT_EQ(lines.acceptCell(unknown, gl::kAccountId), "");
    EXPECT_EQ(unknown.accountTitle, "");
    EXPECT_EQ(unknown.subId, "0");
}

TEST_P(VoucherLineModelTest, AnAcceptedNarrationBecomesTheDefault)
{
    VoucherLineModel lines = model();
    VoucherLine typed;
    typed.narration = "Rent for March";
    // Accepting the cell is what stores the text; setting the field alone would not reach the
    // model.
    lines.acceptCell(typed, gl::kNarration);
    EXPECT_EQ(lines.defaultNarration(), "Rent for March");
}

TEST_P(VoucherLineModelTest, TheRowChecksStopTheFirstGap)
{
    const VoucherLine complete = line(kCash, "10", "0");
    // Each case spoils one cell of a complete row. The account and sub-ledger checks go by the
    // titles, not the codes. A debit of 0.004 is 0.00 at two decimals and counts as blank, while
    // the cheque number may stay empty.
    const struct {
        int column;
        const char* value;
        const char* refusal;
    } cases[] = {
        {gl::kAccountTitle, "", "Account code can not be blank."},
        {gl::kSubTitle, "", "Sub-Ledger account code can not be blank."},
        {gl::kNarration, "", "Narration can not be blank."},
        {gl::kDebit, "0", "Debit/Credit amount can not be blank."},
        {gl::kDebit, "0.004", "Debit/Credit amount can not be blank."},
        {gl::kChequeNo, "", ""},
    };
    EXPECT_EQ(VoucherLineModel::refusal(complete), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        VoucherLine gap = complete;
        gap.setCell(c.column, c.value);
        EXPECT_EQ(VoucherLineModel::refusal(gap), c.refusal);
    }
}

TEST_P(VoucherLineModelTest, TotalsAreNumbersOfTheCellsAsStored)
{
    EXPECT_EQ(VoucherLineModel::totals({}).outOf(), amount(0));
    // The debit of 0.005 adds nothing, as it rounds to 0.00 at two decimals, and the empty credit
    // counts as 0. That leaves 1234.50 - 1000.00 = 234.50 out of balance.
    const gl::VoucherTotals totals =
        VoucherLineModel::totals({line(kCash, "1234.5", "0"), line(kBank, "0", "1000"), line(kBank, "0.005", "")});
    EXPECT_EQ(totals.debit, *core::Decimal::parse("1234.5"));
    EXPECT_EQ(totals.credit, amount(1000));
    EXPECT_EQ(totals.outOf().format(2), "234.50");
}

TEST_P(VoucherLineModelTest, ARestoredLineTakesItsTitlesFromTheChart)
{
    VoucherLineModel lines = model();
    // Both titles are wrong on purpose of the check: retitle() must replace them from the account
    // and Sub ID alone.
    VoucherLine restored = line(kDebtors, "5", "0");
    restored.accountTitle = "Typed in the file";
    restored.subTitle = "NSL";
    restored.subId = "4";
    lines.retitle(restored);
    EXPECT_EQ(restored.accountTitle, "Trade debtors");
    EXPECT_EQ(restored.subTitle, "Harbour Traders");

    // An account no longer in the chart loses its title, so a restored row that is otherwise
    // complete is still stopped by the row check.
    VoucherLine gone = line("55-555-5555", "5", "0");
    lines.retitle(gone);
    EXPECT_EQ(gone.accountTitle, "");
    EXPECT_EQ(VoucherLineModel::refusal(gone), "Account code can not be blank.");
}

KESTRIX_BOTH_BACKENDS(VoucherLineModelTest);

}  // namespace
