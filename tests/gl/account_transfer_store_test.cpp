/*
 * Tests how AccountTransferStore selects transaction lines and moves them to another account or
 * party. One selection, of source, dates, book and document range, drives counting, listing and
 * moving, so the three have to agree on the lines meant. The fixture charges five vouchers to the
 * wrong party, four of them in May, and the tests narrow or move these. targetMessage judges a
 * target, and move throws for the targets it refuses.
 */
#include "gl/utilities/account_transfer_store.h"
#include "gl_database_test.h"

#include "core/error.h"

namespace {

class AccountTransferStoreTest : public GlDatabaseTest {
protected:
    void SetUp() override
    {
        GlDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertAccount("10-100-0001", false, false, "Cash");
        insertAccount("20-100-0001", true, false, "Debtors");
        insertAccount("20-100-0002", false, false, "Sundry");
        insertParty("20-100-0001", 1, "Wrong party");
        insertParty("20-100-0001", 2, "Right party");
        insertBook("CR", "Cash Receipt");
        // Each voucher has one cash line and one line of party 1, balancing to zero, so a count of
        // selected lines is also a count of vouchers.
        insertVoucher("CR", 1, QDate(2026, 5, 1), "u", {{"10-100-0001", 0, amount(10)}, {"20-100-0001", 1, amount(-10)}});
        insertVoucher("CR", 2, QDate(2026, 5, 2), "u", {{"10-100-0001", 0, amount(4)}, {"20-100-0001", 1, amount(-4)}});
        insertVoucher("CR", 3, QDate(2026, 5, 3), "u", {{"10-100-0001", 0, amount(6)}, {"20-100-0001", 1, amount(-6)}});
        insertVoucher("JV", 1, QDate(2026, 5, 2), "u", {{"20-100-0001", 1, amount(3)}, {"10-100-0001", 0, amount(-3)}});
        insertVoucher("JV", 2, QDate(2026, 6, 1), "u", {{"20-100-0001", 1, amount(8)}, {"10-100-0001", 0, amount(-8)}});
    }
    // Party 1 in May with no book or document limits: CR 1 to 3 and JV 1, four lines. JV 2 falls
    // on 1 June and stays out.
    static gl::TransferSelection selection()
    {
        return {"20-100-0001", 1, QDate(2026, 5, 1), QDate(2026, 5, 31), {}, {}, {}};
    }
};

TEST_P(AccountTransferStoreTest, TheSelectionKeepsToDatesBookAndDocumentRange)
{
    gl::AccountTransferStore store(connection());
    // Both end dates count, as moving the end to 1 June adds JV 2. A first number without a last
    // one doesn't narrow anything: CR from 2 still gives 3 lines, where a limit would give 2.
    const struct {
        const char* name;
        QString book;
        std::optional<std::int64_t> first;
        std::optional<std::int64_t> last;
        QDate to;
        int lines;
    } cases[] = {
        {"every book in May", {}, {}, {}, QDate(2026, 5, 31), 4},
        {"to the first of June", {}, {}, {}, QDate(2026, 6, 1), 5},
        {"one book", "CR", {}, {}, QDate(2026, 5, 31), 3},
        {"document range", "CR", 2, 3, QDate(2026, 5, 31), 2},
        {"only the first number", "CR", 2, {}, QDate(2026, 5, 31), 3},
        {"a book without vouchers", "BP", {}, {}, QDate(2026, 5, 31), 0},
    };
    for (const auto& c : cases) {
        gl::TransferSelection s = selection();
        s.bookId = c.book;
        s.firstDocNo = c.first;
        s.lastDocNo = c.last;
        s.to = c.to;
        EXPECT_EQ(store.lineCount(s), c.lines) << c.name;
        // Counting and listing must agree, since a user may be told the one and shown the other.
        EXPECT_EQ(int(store.lines(s).size()), c.lines) << c.name;
    }
}

TEST_P(AccountTransferStoreTest, LinesShowDebitsAndCreditsApart)
{
    gl::AccountTransferStore store(connection());
    const auto lines = store.lines(selection());
    core::Decimal debit;
    core::Decimal credit;
    for (const gl::TransferLine& line : lines) {
        debit += line.debit;
        credit += line.credit;
        EXPECT_EQ(line.subAccName, "Wrong party");
    }
    // JV 1 is the one debit, 3. The credits are 10 + 4 + 6 = 20, held as positive amounts.
    EXPECT_EQ(debit, amount(3));
    EXPECT_EQ(credit, amount(20));
}

TEST_P(AccountTransferStoreTest, TargetsThatCanNotTakeTheLinesAreRefused)
{
    gl::AccountTransferStore store(connection());
    // An unfilled input mask counts as no account. The target is the same as the source when
    // account and party both match, so party 2 of the same account is accepted.
    const struct {
        QString account;
        std::int64_t sub;
        const char* message;
    } cases[] = {
        {"__-___-____", 0, "Enter the account to move the transactions to."},
        {"", 0, "Enter the account to move the transactions to."},
        {"99-999-9999", 0, "Account Code not found in chart of account."},
        {"20-100-0001", 7, "Sub Ledger Code not found."},
        {"20-100-0001", 1, "The target account is the same as the source account."},
        {"20-100-0001", 2, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.targetMessage(selection(), c.account, c.sub), c.message) << c.account.toStdString();
        // A case with an empty message is a valid target, and moving to it would take away the
        // lines that the later cases and the final count of 4 rely on.
        if (*c.message) {
            EXPECT_THROW(store.move(selection(), c.account, c.sub), core::Error);
        }
    }
    EXPECT_EQ(store.lineCount(selection()), 4);
}

TEST_P(AccountTransferStoreTest, AMoveChangesOnlyTheAccountOfTheSelectedLines)
{
    gl::AccountTransferStore store(connection());
    gl::TransferSelection s = selection();
    s.bookId = "CR";
    EXPECT_EQ(store.move(s, "20-100-0001", 2), 3);

    // The same selection finds nothing after the move, because its lines now belong to party 2.
    EXPECT_EQ(store.lineCount(s), 0);
    gl::TransferSelection target = s;
    target.subAccId = 2;
    const auto moved = store.lines(target);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0].credit, amount(10));
    EXPECT_EQ(moved[0].subAccName, "Right party");
    // The two journal lines of party 1 stay, being outside book CR.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD WHERE SubAccID = 1").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 5);
    // Grouping by DetID finds vouchers whose amounts no longer add up to zero; there must be none.
    // The alias x is there because some databases insist on a name for a subquery.
    EXPECT_EQ(value("SELECT COUNT(*) FROM (SELECT DetID FROM GLTRD GROUP BY DetID HAVING SUM(Amount) <> 0) x").toInt(), 0);
}

KESTRIX_BOTH_BACKENDS(AccountTransferStoreTest);

}  // namespace
