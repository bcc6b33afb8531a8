/*
 * Drives the setup screens for segments, optional codes, accounts and book configurations through
 * their hosted windows. The common pattern is that leaving a key box looks the key up, sets the
 * save button to "&Add" or "&Save", and may hold or move the focus; the buttons then write to the
 * tables. GetData does the same lookup without the keyboard. Expected message boxes are answered
 * in advance, in the order they appear, and any other box fails the test in teardown.
 */
#include "gl/books/book_config_screen.h"
#include "gl/setup/account_screen.h"
#include "gl/setup/optional_code_screen.h"
#include "gl/setup/segment_one_screen.h"
#include "gl/setup/segment_two_screen.h"
#include "screen_test.h"

#include "widgets/code_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using platform::MessageAnswer;

class SetupScreensTest : public ScreenTest {};

TEST_P(SetupScreensTest, SegmentOneKeysAreLoadedOnLeaveAndSavedWithAFamily)
{
    run("INSERT INTO GLSEG1 (Seg1ID, SegmentName, Family) VALUES ('01', 'Assets', 0)");
    auto* screen = open<gl::SegmentOneScreen>("QvGLAMF.ctlGLSeg1", "Main Detail");
    ASSERT_NE(screen, nullptr);
    screen->setHostProperty("Segment", "Main");
    EXPECT_EQ(screen->lblSegID->text(), "Main");

    screen->txtSeg1ID->setFocus();
    // One digit is not a whole code, so the Tab does not get out of the box. The next digit
    // completes it to "02".
    type("0");
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSeg1ID);
    type("2");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    // Neither a name nor a family has been given yet, so the save is refused with a message.
    prompts().answer(MessageAnswer::Ok);
    click(screen->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"Invalid Entry."});
    EXPECT_EQ(prompts().calls().front().title, "Main Detail");

    screen->txtSegmentName->setText("Liabilities");
    screen->cboFamily->setCurrentIndex(1);
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT Family FROM GLSEG1 WHERE Seg1ID = '02'").toInt(), 1);
    EXPECT_FALSE(screen->cmdSave->isEnabled());

    screen->txtSeg1ID->clear();
    // The save above locked the button, so the test unlocks it by hand to reach the check for an
    // empty id.
    screen->cmdSave->setEnabled(true);
    prompts().answer(MessageAnswer::Ok);
    click(screen->cmdSave);
    EXPECT_EQ(prompts().messages().last(), "Invalid Entry.") << "an empty id is named, not skipped";
    // The two rows are 01 from the start and 02 from the first save; the refused attempt added
    // none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLSEG1").toInt(), 2);

    screen->GetData("01");
    EXPECT_EQ(screen->txtSegmentName->text(), "Assets");
    EXPECT_EQ(screen->cboFamily->currentText(), "Assett");
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
}

TEST_P(SetupScreensTest, SegmentTwoIsSavedUnderASegmentOneThatIsMissing)
{
    run("INSERT INTO GLSEG1 (Seg1ID, SegmentName, Family) VALUES ('01', 'Assets', 0)");
    run("INSERT INTO GLSEG2 (Seg2ID, SegmentName) VALUES ('01-001', 'Cash')");
    auto* screen = open<gl::SegmentTwoScreen>("QvGLAMF.ctlGLSeg2", "Control Detail");
    ASSERT_NE(screen, nullptr);
    // The names given here are used in messages: "Main" returns below in "Main not found!".
    screen->SegVal("Main", "Control");
    EXPECT_FALSE(screen->cmdSave->isEnabled());

    screen->txtSeg1ID->setFocus();
    type("09");
    prompts().answer(MessageAnswer::Ok);
    press(Qt::Key_Tab);
    // The missing segment one is reported but does not block the entry, which is saved further
    // down as 09-005.
    EXPECT_EQ(prompts().messages(), QStringList{"Main not found!"});
    EXPECT_EQ(prompts().calls().front().title, "Control Detail");
    screen->txtSeg2ID->setFocus();
    // Two of three digits keep the focus in the box, and the "5" completes the code to "005".
    type("00");
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSeg2ID);
    type("5");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLSEG2 WHERE Seg2ID = '09-005' AND SysDate IS NOT NULL").toInt(), 1);
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    // After a save the focus goes back to the first box, ready for the next entry.
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSeg1ID);

    screen->GetData("01-001");
    EXPECT_EQ(screen->txtSeg1Name->text(), "Assets");
    EXPECT_EQ(screen->txtSegmentName->text(), "Cash");
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    // The one call is the warning about segment 09; loading 01-001 raised no further box.
    EXPECT_EQ(prompts().calls().size(), 1);
}

TEST_P(SetupScreensTest, OptionalCodesReadTheNumberTheyBeginWith)
{
    run("INSERT INTO GLOPT (OptID, OptName) VALUES (7, 'Region')");
    auto* screen = open<gl::OptionalCodeScreen>("QVGLAMF.CTLGLOPT", "OPTIONAL SEGMENTS");
    ASSERT_NE(screen, nullptr);
    const struct {
        const char* typed;
        const char* shown;
        const char* name;
        const char* caption;
    } cases[] = {{"07", "7", "Region", "&Save"}, {"8x", "8", "", "&Add"}};
    for (const auto& c : cases) {
        screen->txtOptID->setFocus();
        screen->txtOptID->setText(c.typed);
        // Moving the focus away is what triggers the lookup, so the boxes are compared after it.
        screen->txtOptName->setFocus();
        EXPECT_EQ(screen->txtOptID->text(), c.shown);
        EXPECT_EQ(screen->txtOptName->text(), c.name);
        EXPECT_EQ(screen->cmdSave->text(), c.caption);
    }
    screen->txtOptID->setFocus();
    screen->txtOptID->setText("ab");
    screen->txtOptName->setFocus();
    // Text that does not begin with a number leaves nothing to look up, and the box is cleared.
    EXPECT_EQ(screen->txtOptID->text(), "");
}

TEST_P(SetupScreensTest, AnAccountIsAddedLoadedAndKeptWhileInUse)
{
    run("INSERT INTO GLSEG1 (Seg1ID, SegmentName, Family) VALUES ('01', 'Assets', 0)");
    run("INSERT INTO GLSEG2 (Seg2ID, SegmentName) VALUES ('01-001', 'Cash')");
    auto* screen = open<gl::AccountScreen>("QvGLAMF.ctlGLAMF", "Chart Of Account");
    ASSERT_NE(screen, nullptr);
    // The account does not exist yet, but its leading parts do: 01 and 01-001 supply the two
    // segment names, and the button offers to add.
    screen->GetData("01-001-0001");
    EXPECT_EQ(screen->txtseg1name->text(), "Assets");
    EXPECT_EQ(screen->txtseg2name->text(), "Cash");
    EXPECT_EQ(screen->txtAccountID->text(), "01-001-0001");
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    EXPECT_FALSE(screen->SSTab1->isTabEnabled(1));

    screen->txtAccountName->setFocus();
    screen->chkSubLedger->setChecked(true);
    EXPECT_TRUE(screen->SSTab1->isTabEnabled(1));
    screen->chkLocOnly->setChecked(true);
    // Unticking the sub ledger leaves the location tick in force, so the save still asks for a
    // location code.
    screen->chkSubLedger->setChecked(false);
    screen->txtAccountName->setText("Cash in hand");
    prompts().answer(MessageAnswer::Ok);
    click(screen->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"Location code can not be blank."});
    screen->chkLocOnly->setChecked(false);
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT AuditUser FROM GLAMF WHERE AccountID = '01-001-0001'").toString(), "ayesha");

    // A voucher line makes the account one in use, which the deletion below must respect.
    insertVoucher("JV", 1, QDate(2026, 5, 1), "u", {{"01-001-0001", 0, amount(1)}});
    screen->GetData("01-001-0001");
    EXPECT_EQ(screen->txtAccountName->text(), "Cash in hand");
    ASSERT_TRUE(screen->cmdDelete->isEnabled());
    // The first answer confirms the deletion and the second closes the refusal, so their order
    // matters.
    prompts().answer(MessageAnswer::Yes).answer(MessageAnswer::Ok);
    click(screen->cmdDelete);
    EXPECT_EQ(prompts().messages().last(),
              "The account 01-001-0001 can not be deleted: it is used by voucher lines.");
    EXPECT_EQ(prompts().calls().last().title, "Delete");
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLAMF").toInt(), 1);
}

TEST_P(SetupScreensTest, AStoredZeroShowsAsZeroAndADeletedAccountStaysOnTheScreen)
{
    run("INSERT INTO GLSEG1 (Seg1ID, SegmentName, Family) VALUES ('01', 'Assets', 0)");
    run("INSERT INTO GLSEG2 (Seg2ID, SegmentName) VALUES ('01-001', 'Cash')");
    // A stored 0 has to appear as "0" and not as an empty box. The second account, with 7 in both
    // columns, shows that the boxes follow the row loaded.
    run("INSERT INTO GLAMF (AccountID, AccountName, Segment1, Segment2, SubLedger, LocOnly, LocID, OptFld)"
        " VALUES ('01-001-0001', 'Zeros', '01', '01-001', 1, 0, 0, 0)");
    run("INSERT INTO GLAMF (AccountID, AccountName, Segment1, Segment2, SubLedger, LocOnly, LocID, OptFld)"
        " VALUES ('01-001-0002', 'Sevens', '01', '01-001', 1, 0, 7, 7)");
    auto* screen = open<gl::AccountScreen>("QvGLAMF.ctlGLAMF", "Chart Of Account");
    ASSERT_NE(screen, nullptr);
    const struct {
        const char* account;
        const char* shown;
    } cases[] = {{"01-001-0001", "0"}, {"01-001-0002", "7"}};
    for (const auto& c : cases) {
        screen->GetData(c.account);
        EXPECT_EQ(screen->txtOptFld->text(), c.shown) << c.account;
        EXPECT_EQ(screen->txtLocID->text(), c.shown) << c.account;
    }

    prompts().answer(MessageAnswer::Yes);
    // The screen still holds 01-001-0002, the last account of the loop, so that is the one
    // deleted.
    click(screen->cmdDelete);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLAMF WHERE AccountID = '01-001-0002'").toInt(), 0);
    EXPECT_EQ(screen->txtAccountName->text(), "Sevens");
    // The fields and buttons stay as they were after the deletion, which is what makes the second
    // attempt below possible.
    EXPECT_TRUE(screen->cmdDelete->isEnabled());
    EXPECT_TRUE(screen->cmdSave->isEnabled());

    // A single Ok is queued, as the missing row is noticed before the question would be asked. The
    // total of 2 is the first deletion's question plus this notice.
    prompts().answer(MessageAnswer::Ok);
    click(screen->cmdDelete);
    EXPECT_EQ(prompts().messages().last(),
              "The account 01-001-0002 no longer exists: another workstation has deleted it.");
    EXPECT_EQ(prompts().calls().last().title, "Delete");
    EXPECT_EQ(prompts().calls().size(), 2) << "no question for a row that is gone";
}

TEST_P(SetupScreensTest, AFoundSegmentTwoTakesTheFocusToTheAccountNumber)
{
    run("INSERT INTO GLSEG1 (Seg1ID, SegmentName, Family) VALUES ('01', 'Assets', 0)");
    run("INSERT INTO GLSEG2 (Seg2ID, SegmentName) VALUES ('01-001', 'Cash')");
    auto* screen = open<gl::AccountScreen>("QvGLAMF.ctlGLAMF", "Chart Of Account");
    ASSERT_NE(screen, nullptr);
    // Starting on another tab makes it visible that a successful lookup brings the first tab back,
    // along with the focus.
    screen->SSTab1->setCurrentIndex(2);
    screen->txtSeg1ID->setFocus();
    type("01");
    press(Qt::Key_Tab);
    screen->txtSeg2ID->setFocus();
    // Only 01-001 is stored, so 002 is not found and the focus stays where it is.
    type("002");
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSeg2ID);
    // The refused code is still in the box, and selecting it lets the next digits replace it.
    screen->txtSeg2ID->selectAll();
    type("001");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->txtseg2name->text(), "Cash");
    EXPECT_EQ(screen->SSTab1->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSeg3ID);
}

TEST_P(SetupScreensTest, ConfigurationsNeedABookThatIsNotIntegrated)
{
    insertBook("SL", "Sales", true);
    // The message appears during opening, so it is answered in advance. The only book is
    // integrated, which leaves none to configure.
    prompts().answer(MessageAnswer::Ok);
    auto* screen = open<gl::BookConfigScreen>("QVBKCNFG.CTLBOOKSCONFIG", "BOOKS CONFIGURATIONS");
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts().messages(), QStringList{"Undefined Book."});
    // The screen may be missing, its host deleted or just hidden; each of these counts as closed.
    EXPECT_TRUE(screen == nullptr || host_.isNull() || !host_->isVisible());
}

TEST_P(SetupScreensTest, AConfigurationOfASubLedgerAccountNeedsItsParty)
{
    insertBook("BP", "Bank Payment");
    insertAccount("10-200-0001", true, false, "Banks");
    insertParty("10-200-0001", 1, "City Bank");
    auto* screen = open<gl::BookConfigScreen>("QVBKCNFG.CTLBOOKSCONFIG", "BOOKS CONFIGURATIONS");
    ASSERT_NE(screen, nullptr);
    screen->txtConfigID->setFocus();
    type("1");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    EXPECT_EQ(QApplication::focusWidget(), screen->txtAccountID);
    // Entry starts at the front so that the digits fill the code as 10-200-0001.
    screen->txtAccountID->setCursorPosition(0);
    type("102000001");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->txtAccName->text(), "Banks");
    ASSERT_TRUE(screen->txtSubAccID->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSubAccID);
    // No answer is queued, so the screen must refuse this save without a message box. The account
    // has a sub ledger and no party is given yet.
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLCONFIG").toInt(), 0);

    screen->txtSubAccID->setFocus();
    type("1");
    // The party id was not left with a Tab, yet its name is expected on the screen once the save
    // has been clicked.
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT SubAccID FROM GLCONFIG WHERE BookID = 'BP' AND ConfigID = 1").toInt(), 1);
    EXPECT_EQ(screen->txtSubAccName->text(), "City Bank");
}

KESTRIX_BOTH_BACKENDS(SetupScreensTest);

}  // namespace
