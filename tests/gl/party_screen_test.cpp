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
        if (IsSkipped() || HasFatalFailure())
            return;
        insertAccount("20-100-0001", true, false, "Debtors");
        insertAccount("20-100-0002", true, true, "Shop debtors");
        insertParty("20-100-0001", 17, "Existing");
        screen_ = open<gl::PartyScreen>("QvGLAMFSL.ctlGLAMFSL", "SUB LEDGERS SETUP");
        ASSERT_NE(screen_, nullptr);
        screen_->txtAccountID->setFocus();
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
    screen_->txtSubAccID->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(screen_->cmdSave->text(), "&Add");
    EXPECT_FALSE(screen_->cmdDelete->isEnabled());
    screen_->txtSubAccName->setText("Newcomer");
    screen_->txtCredit->setText("1,500.50");
    click(screen_->cmdSave);

    EXPECT_EQ(value("SELECT SubAccName FROM GLAMFSL WHERE SubAccID = 18").toString(), "Newcomer");
    EXPECT_EQ(screen_->txtSubAccID->text(), "19");
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(PartyScreenTest, DeleteAsksNothingAndKeepsAPartyInUse)
{
    insertParty("20-100-0001", 18, "In use");
    insertVoucher("JV", 1, QDate(2026, 5, 1), "u", {{"20-100-0001", 18, amount(1)}});
    type("201000001");
    press(Qt::Key_Tab);
    const struct {
        const char* id;
        bool kept;
    } cases[] = {{"17", false}, {"18", true}};
    for (const auto& c : cases) {
        const qsizetype before = prompts().calls().size();
        screen_->txtSubAccID->setFocus();
        screen_->txtSubAccID->setText(c.id);
        press(Qt::Key_Tab);
        const QString name = screen_->txtSubAccName->text();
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
