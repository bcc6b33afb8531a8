/*
 * Calls save() on the voucher store directly and compares its refusal text with the expected one.
 * refusalOf() builds a valid draft, lets the case change it and saves it; rows() then tells
 * whether anything reached the voucher tables. The refused cases share one database within the
 * test, so a row written by one of them would also fail those after it.
 */
#include "voucher_test.h"

#include "gl/vouchers/voucher_store.h"

#include "support/refusal_case.h"

#include <functional>

namespace {

using gl::VoucherDraft;

// The voucher store called as imports and tools call it: what it refuses,
// with its message and nothing written, and what it still takes.
class VoucherBadInputTest : public VoucherTest {
protected:
    // The store's refusal, empty when the voucher was saved.
    QString refusalOf(const std::function<void(VoucherDraft&)>& change)
    {
        // The starting draft balances at 500 on each side and its date lies in the period's month,
        // so a refusal can be put down to the case's own change.
        VoucherDraft draft;
        draft.period = {"JV", 0, 3, 2026};
        draft.date = QDate(2026, 3, 14);
        draft.user = "ayesha";
        draft.lines = {line(kCash, "500", "0"), line(kBank, "0", "500")};
        change(draft);
        return gl::VoucherStore(connection()).save(draft).refusal;
    }
    // Headers and lines are counted together, so a header saved without its lines would show as
    // well.
    int rows() { return value("SELECT COUNT(*) FROM GLTRH").toInt() + value("SELECT COUNT(*) FROM GLTRD").toInt(); }
};

TEST_P(VoucherBadInputTest, EachBadInputIsRefusedByNameAndNothingIsWritten)
{
    const testsupport::RefusalCase<VoucherDraft> cases[] = {
        {"an account not in the chart that carries a title",
         [](VoucherDraft& d) { d.lines[1].accountId = "99-999-9999"; }, "Account 99-999-9999 not found."},
        {"a party not in the sub ledger",
         [](VoucherDraft& d) {
             // The account itself exists and takes parties; only party 99 is unknown. The title
             // supplied with it does not stand in for the lookup.
             d.lines[1].accountId = kDebtors;
             d.lines[1].subId = "99";
             d.lines[1].subTitle = "Someone";
         },
         "Sub-ledger account 99 not found."},
        {"a balancing account not in the chart",
         [](VoucherDraft& d) {
             // Removing the credit line leaves 500 open for the balancing line, whose account must
             // be looked up like that of an ordinary line.
             d.lines.pop_back();
             d.balancing = gl::BalancingLine{"88-888-8888", 0, "Cash sales"};
         },
         "Account 88-888-8888 not found."},
        {"no date", [](VoucherDraft& d) { d.date = QDate(); }, "Document date is not a valid date."},
        {"the year 1",
         [](VoucherDraft& d) {
             // The period's year moves with the date, so the two still agree and the refusal
             // concerns the year itself, not a date outside the month.
             d.date = QDate(1, 3, 14);
             d.period.year = 1;
         },
         "Document date is not a valid date."},
        {"the year 9999",
         [](VoucherDraft& d) {
             d.date = QDate(9999, 3, 14);
             d.period.year = 9999;
         },
         "Document date is not a valid date."},
        {"a date outside the month", [](VoucherDraft& d) { d.date = QDate(2026, 4, 1); },
         "Month of document date is invalid. Please select correct date."},
        {"an amount of 10^21",
         [](VoucherDraft& d) {
             // Both sides are raised alike, so the draft still balances and only the size of the
             // amount is at fault.
             d.lines[0].debit = "1000000000000000000000";
             d.lines[1].credit = "1000000000000000000000";
         },
         "Debit amount is out of range."},
        {"a credit beyond the columns", [](VoucherDraft& d) { d.lines[1].credit = "100000000000"; },
         "Credit amount is out of range."},
        {"an unknown book", [](VoucherDraft& d) { d.period.bookId = "ZZ"; }, "Book ZZ not found."},
        {"an unknown configuration", [](VoucherDraft& d) { d.period.configId = 5; }, "Configuration 5 not found."},
        // The line checks still run.
        {"a line without narration", [](VoucherDraft& d) { d.lines[0].narration.clear(); },
         "Narration can not be blank."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusalOf(c.change), c.message) << c.what;
        // Checked after each case, so the message names the case that wrote something.
        EXPECT_EQ(rows(), 0) << c.what;
    }
}

TEST_P(VoucherBadInputTest, WhatTheScreenTakesTheStoreTakes)
{
    // The unchanged draft is saved, which shows that the refusals in the other test come from the
    // changes made there.
    EXPECT_EQ(refusalOf([](VoucherDraft&) {}), "");
    // A negative debit is a credit.
    EXPECT_EQ(refusalOf([](VoucherDraft& d) { d.lines = {line(kCash, "-500", "0"), line(kBank, "500", "0")}; }), "");
    // Party 4 exists in the sub ledger, in contrast to the refused party 99.
    EXPECT_EQ(refusalOf([](VoucherDraft& d) {
                  d.lines[1].accountId = kDebtors;
                  d.lines[1].subId = "4";
                  d.lines[1].subTitle = "Harbour Traders";
              }),
              "");
    // One header for each of the three saves above: an empty refusal also means that the voucher
    // was written.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 3);
}

KESTRIX_BOTH_BACKENDS(VoucherBadInputTest);

}  // namespace
