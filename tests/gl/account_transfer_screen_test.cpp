/*
 * Works the accounts transfer screen by its buttons and fields and checks both the widgets and the
 * GLTRD rows behind them. SetUp posts two vouchers against the source account and fills in that
 * account and the dates, leaving the target empty. Refresh lists the lines with totals; Save
 * validates the target, asks for confirmation, and then moves the lines and lists again. Answers
 * to prompts are queued before the click that raises them.
 */
#include "gl/utilities/account_transfer_screen.h"
#include "screen_test.h"

#include "widgets/code_edit.h"
#include "widgets/date_picker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using platform::MessageAnswer;

class AccountTransferScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertAccount("10-100-0001", false, false, "Cash");
        insertAccount("40-100-0001", false, false, "Sales");
        insertAccount("40-100-0002", false, false, "Other income");
        // The source account is credited 10 and 7, which gives the credit total of 17.00 and no
        // debit.
        insertVoucher("JV", 1, QDate(2026, 5, 4), "u", {{"10-100-0001", 0, amount(10)}, {"40-100-0001", 0, amount(-10)}});
        insertVoucher("JV", 2, QDate(2026, 5, 5), "u", {{"10-100-0001", 0, amount(7)}, {"40-100-0001", 0, amount(-7)}});
        screen_ = open<gl::AccountTransferScreen>("QVUTILS.CTLACCEDIT", "ACCOUNTS TRANSFER");
        ASSERT_NE(screen_, nullptr);
        screen_->txtSourceAccountID->setText("40-100-0001");
        screen_->dtpFromDate->setDate(QDate(2026, 5, 1));
        screen_->dtpToDate->setDate(QDate(2026, 5, 31));
    }
    gl::AccountTransferScreen* screen_ = nullptr;
};

TEST_P(AccountTransferScreenTest, ListsTheLinesWithTheirTotals)
{
    EXPECT_EQ(screen_->cboBookID->count(), 1);
    click(screen_->cmdRefresh);
    EXPECT_EQ(screen_->lstFinder->rowCount(), 2);
    EXPECT_EQ(screen_->txtTotalDr->text(), "0.00");
    EXPECT_EQ(screen_->txtTotalCr->text(), "17.00");
    // Debits less credits: 0.00 - 17.00 = -17.00.
    EXPECT_EQ(screen_->txtOutOf->text(), "-17.00");
}

TEST_P(AccountTransferScreenTest, AskedWithTheCountThenMovedInOneGo)
{
    screen_->txtTargetAccountID->setText("40-100-0002");
    // Answering No has to leave the table untouched, which the count of 0 below confirms before
    // the same save is tried with Yes.
    prompts().answer(MessageAnswer::No);
    click(screen_->cmdSave);
    // The list must hold a message before front() may be called on it.
    ASSERT_EQ(prompts().messages().size(), 1);
    EXPECT_TRUE(prompts().messages().front().startsWith("2 transaction line(s) of 40-100-0001 will move to 40-100-0002"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD WHERE AccountID = '40-100-0002'").toInt(), 0);

    prompts().answer(MessageAnswer::Yes);
    click(screen_->cmdSave);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD WHERE AccountID = '40-100-0002'").toInt(), 2);
    // The list is read again after the move, and the source account has no lines left in the
    // period.
    EXPECT_EQ(screen_->lstFinder->rowCount(), 0);
    EXPECT_EQ(screen_->txtTotalCr->text(), "0.00");
}

TEST_P(AccountTransferScreenTest, AnEmptyOrSameTargetIsRefusedWithoutAQuestion)
{
    // One OK for each refusal. The exact list of two messages below also shows that no
    // confirmation was asked.
    prompts().answer(MessageAnswer::Ok).answer(MessageAnswer::Ok);
    click(screen_->cmdSave);
    screen_->txtTargetAccountID->setText("40-100-0001");
    click(screen_->cmdSave);
    EXPECT_EQ(prompts().messages(), (QStringList{"Enter the account to move the transactions to.",
                                                 "The target account is the same as the source account."}));
    EXPECT_EQ(prompts().calls().front().title, "ACCOUNTS TRANSFER");
}

KESTRIX_BOTH_BACKENDS(AccountTransferScreenTest);

}  // namespace
