/*
 * Drives the sub ledger screen by keyboard and clicks, then compares its boxes, prompts and the
 * GLAMFSL rows. Control and data follow one path: leaving the account box looks up the account and
 * proposes an id, leaving the id box settles between adding and changing, and the buttons then
 * write or delete. The shared setup provides one usable account with party 17, so the next id
 * proposed there is 18. Answers to message boxes are queued before the action that raises them.
 */
#include "gl/subledgers/party_screen.h"
#include "screen_test.h"

#include "widgets/code_edit.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class PartyScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A skip or fatal failure in the base setup returns from that function alone. Without this
        // check the inserts would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertAccount("20-100-0001", true, false, "Debtors");
        insertAccount("20-100-0002", true, true, "Shop debtors");
        insertParty("20-100-0001", 17, "Existing");
        screen_ = open<gl::PartyScreen>("QvGLAMFSL.ctlGLAMFSL", "SUB LEDGERS SETUP");
        ASSERT_NE(screen_, nullptr);
        screen_->txtAccountID->setFocus();
        // The digits are typed without dashes, so entry has to begin at the front for "201000001"
        // to become 20-100-0001.
        screen_->txtAccountID->setCursorPosition(0);
    }
    gl::PartyScreen* screen_ = nullptr;
};

TEST_P(PartyScreenTest, AnAccountOpenOnlyToOneLocationIsRefused)
{
    prompts().answer(platform::MessageAnswer::Ok);
    type("201000002");
    press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages(), QStringList{"Account Code not found in chart of account."});
    EXPECT_EQ(prompts().calls().front().title, "SUB LEDGERS SETUP");
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtAccountID);
}

TEST_P(PartyScreenTest, ANewPartyIsProposedTheNextIdAndAdded)
{
    type("201000001");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen_->txtAccName->text(), "Debtors");
    EXPECT_EQ(screen_->txtSubAccID->text(), "18");
    // Leaving the id box is what looks the party up; 18 is not stored, so the button turns to
    // "&Add".
    screen_->txtSubAccID->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(screen_->cmdSave->text(), "&Add");
    EXPECT_FALSE(screen_->cmdDelete->isEnabled());
    screen_->txtSubAccName->setText("Newcomer");
    screen_->txtCredit->setText("1,500.50");
    click(screen_->cmdSave);

    EXPECT_EQ(value("SELECT SubAccName FROM GLAMFSL WHERE SubAccID = 18").toString(), "Newcomer");
    // After the add, the screen already proposes the following id, while saving stays locked.
    EXPECT_EQ(screen_->txtSubAccID->text(), "19");
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(PartyScreenTest, ALoadedPartySavedUnderAnotherAccountIsAddedThere)
{
    // This account has no parties yet, which is why the id proposed further down is 1.
    insertAccount("20-100-0003", true, false, "Creditors");
    type("201000001");
    press(Qt::Key_Tab);
    screen_->txtSubAccID->setText("17");
    press(Qt::Key_Tab);
    ASSERT_EQ(screen_->cmdSave->text(), "&Save");
    screen_->txtAccountID->setFocus();
    screen_->txtAccountID->setCursorPosition(0);
    type("201000003");
    screen_->txtSubAccName->setFocus();
    EXPECT_EQ(screen_->txtSubAccID->text(), "1");
    // The caption still reads "&Save" from the loaded party, yet the click adds a row, because no
    // party 1 exists under the new account.
    EXPECT_EQ(screen_->cmdSave->text(), "&Save");
    click(screen_->cmdSave);
    EXPECT_TRUE(prompts().calls().isEmpty()) << prompts().messages().join('|').toStdString();
    EXPECT_EQ(value("SELECT SubAccName FROM GLAMFSL WHERE AccountID = '20-100-0003' AND SubAccID = 1").toString(),
              "Existing");
    // Party 17 under the first account must survive; the save is a copy to the other account, not
    // a move.
    EXPECT_EQ(value("SELECT SubAccName FROM GLAMFSL WHERE AccountID = '20-100-0001' AND SubAccID = 17").toString(),
              "Existing");
}

TEST_P(PartyScreenTest, AnIdTakenMeanwhileMovesOnAndTheMessageSaysSo)
{
    type("201000001");
    press(Qt::Key_Tab);
    // The first Tab leaves the account box and the second the id box, with the proposed 18 in it.
    press(Qt::Key_Tab);
    ASSERT_EQ(screen_->cmdSave->text(), "&Add");
    screen_->txtSubAccName->setText("Mine");
    // Inserting behind the screen's back, after it has proposed 18, plays the part of a second
    // workstation.
    insertParty("20-100-0001", 18, "Added elsewhere");
    prompts().answer(platform::MessageAnswer::Ok);
    click(screen_->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"The sub ledger id 18 was taken by another workstation meanwhile; the "
                                                "sub ledger was saved under the id 19."});
    EXPECT_EQ(value("SELECT SubAccName FROM GLAMFSL WHERE SubAccID = 18").toString(), "Added elsewhere");
    EXPECT_EQ(value("SELECT SubAccName FROM GLAMFSL WHERE SubAccID = 19").toString(), "Mine");
}

TEST_P(PartyScreenTest, TheCreditLimitTakesNumbersOnly)
{
    type("201000001");
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    screen_->txtCredit->setFocus();
    for (const char* typed : {"abc", "+"}) {
        screen_->txtCredit->clear();
        type(typed);
        EXPECT_EQ(screen_->txtCredit->text(), "") << typed;
    }
    type("-1,250.5");
    EXPECT_EQ(screen_->txtCredit->text(), "-1,250.5");
    // setText bypasses the input check that stops typed characters, so this reaches the check made
    // on saving.
    screen_->txtCredit->setText("+");
    prompts().answer(platform::MessageAnswer::Ok);
    click(screen_->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"The credit limit must be a number."});
    // The one row is party 17 from the setup, so nothing was added.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLAMFSL").toInt(), 1);
}

TEST_P(PartyScreenTest, DeleteAsksNothingAndKeepsAPartyInUse)
{
    insertParty("20-100-0001", 18, "In use");
    // One voucher line on party 18 is enough to keep it from being deleted.
    insertVoucher("JV", 1, QDate(2026, 5, 1), "u", {{"20-100-0001", 18, amount(1)}});
    type("201000001");
    press(Qt::Key_Tab);
    const struct {
        const char* id;
        bool kept;
    } cases[] = {{"17", false}, {"18", true}};
    for (const auto& c : cases) {
        // Prompts add up over the cases, so each is measured against the count before it.
        const qsizetype before = prompts().calls().size();
        screen_->txtSubAccID->setFocus();
        screen_->txtSubAccID->setText(c.id);
        press(Qt::Key_Tab);
        const QString name = screen_->txtSubAccName->text();
        // An answer is queued for the refusal alone. A question raised for party 17 would be an
        // unexpected box and fail the test in teardown.
        if (c.kept)
            prompts().answer(platform::MessageAnswer::Ok);
        click(screen_->cmdDelete);
        EXPECT_EQ(value("SELECT COUNT(*) FROM GLAMFSL WHERE SubAccID = ?", {QString(c.id).toInt()}).toInt(),
                  c.kept ? 1 : 0) << c.id;
        EXPECT_EQ(screen_->txtSubAccName->text(), name) << c.id;
        ASSERT_EQ(prompts().calls().size(), before + (c.kept ? 1 : 0)) << c.id;
        if (c.kept) {
            EXPECT_EQ(prompts().calls().last().title, "Delete");
            EXPECT_TRUE(prompts().messages().last().contains("voucher lines"));
        }
    }
}

KESTRIX_BOTH_BACKENDS(PartyScreenTest);

}  // namespace
