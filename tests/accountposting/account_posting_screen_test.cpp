/*
 * Drives the hosted posting screen as a user would, ticking kinds and clicking its buttons, then
 * checks the boxes, the recorded prompts and the Posted flags in the database. The fixture holds
 * the host window by a weak pointer, because a test may let the window close itself. Documents and
 * settings are written before the screen is opened.
 */
#include "posting_database_test.h"

#include "support/hosted_screen.h"
#include "support/widget_driver.h"
#include "widgets/module_control.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

const char* const kKindBoxes[] = {"chkRec", "chkPR", "chkTr", "chkCns", "chkSales", "chkPyRec", "chkAdj", "chkAsmb"};

class AccountPostingScreenTest : public StockPostingTest {
protected:
    void TearDown() override
    {
        // The screen works on the fixture's connection, so it goes before the base class tears
        // down. If the window has already closed and been deleted, the pointer is null and the
        // delete does nothing.
        delete host_;
        StockPostingTest::TearDown();
    }
    widgets::ModuleControl* open()
    {
        return testsupport::openHostedScreen(host_, "QvACPOST.ctlAccPost", "POSTING TO ACCOUNTS MODULE", connection());
    }
    QCheckBox* box(const char* name) { return uidriver::child<QCheckBox>(host_, name); }
    // Names come in the order of kKindBoxes, and the expected lists must keep that order to
    // compare equal.
    QStringList ticked()
    {
        QStringList names;
        for (const char* name : kKindBoxes)
            if (box(name)->isChecked())
                names << name;
        return names;
    }

    QPointer<widgets::HostWindow> host_;
};

TEST_P(AccountPostingScreenTest, NoPostUnticksAndDisablesTransfersAndAssembliesForGood)
{
    run("UPDATE ICSETUP SET NoPost = 1");
    ASSERT_NE(open(), nullptr);
    const QStringList withoutThem{"chkRec", "chkPR", "chkCns", "chkSales", "chkPyRec", "chkAdj"};
    EXPECT_EQ(ticked(), withoutThem);
    EXPECT_FALSE(box("chkTr")->isEnabled());
    EXPECT_FALSE(box("chkAsmb")->isEnabled());

    // chkAllU clears the kinds and doesn't stay ticked itself, while chkAll does; ticking all must
    // bring back only the six kinds, not the two disabled ones.
    uidriver::click(box("chkAllU"));
    EXPECT_EQ(ticked(), QStringList());
    EXPECT_FALSE(box("chkAllU")->isChecked());
    uidriver::click(box("chkAll"));
    EXPECT_EQ(ticked(), withoutThem);
    EXPECT_TRUE(box("chkAll")->isChecked());
}

TEST_P(AccountPostingScreenTest, ProcessPostsTheTickedKindsAndListsWhatWasLeft)
{
    insertConsumption(1, "CC1", {{"01-01-01-0001", "10"}});
    // The assembly has a single line, with 9 and 50 and no other line against it, and is the
    // document the message below must name.
    insertAssembly(1, {{"01-01-01-0001", 9, "50"}});
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(ticked().size(), 8);
    box("chkCns")->setChecked(false);
    // The answer has to be ready before the click, because the prompt comes up while the click is
    // still being handled.
    prompts().answer(platform::MessageAnswer::Ok);
    uidriver::click(host_, "cmdProcess");

    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls()[0].title, "Posting to Accounts");
    EXPECT_EQ(prompts().calls()[0].icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(prompts().calls()[0].text.contains("Assemblies Doc. No. 1, Location 3"));
    // The unticked consumption must stay unposted; the enabled button and the hidden status label
    // show that the screen is ready for another run.
    EXPECT_EQ(value("SELECT Posted FROM ICCNSH WHERE DocNo = 1").toInt(), 0);
    EXPECT_TRUE(uidriver::child<QPushButton>(host_, "cmdProcess")->isEnabled());
    EXPECT_FALSE(uidriver::child<QLabel>(host_, "lblStatus")->isVisible());

    // The same document is posted once its kind is ticked, which shows that the first run left it
    // out only for the box. An answer is set again since the assembly is still there.
    box("chkCns")->setChecked(true);
    prompts().answer(platform::MessageAnswer::Ok);
    uidriver::click(host_, "cmdProcess");
    EXPECT_EQ(value("SELECT Posted FROM ICCNSH WHERE DocNo = 1").toInt(), 1);
}

TEST_P(AccountPostingScreenTest, CloseDuringARunStopsItThenClosesTheWindow)
{
    for (int docNo = 1; docNo <= 3; ++docNo)
        insertConsumption(docNo, "CC1", {{"01-01-01-0001", "10"}});
    ASSERT_NE(open(), nullptr);
    // Clicked while the run lets events through.
    QTimer::singleShot(0, host_, [this] { uidriver::click(host_, "cmdCancel"); });
    uidriver::click(host_, "cmdProcess");
    // The weak pointer turns null when the window is deleted, which may come only after the click
    // has returned.
    EXPECT_TRUE(uidriver::waitUntil([this] { return host_.isNull(); }, "the window to close"));
    // How many documents get posted before the stop depends on timing, so the test only asks that
    // the run didn't reach all three.
    EXPECT_LT(value("SELECT COUNT(*) FROM ICCNSH WHERE Posted = 1").toInt(), 3);
}

KESTRIX_BOTH_BACKENDS(AccountPostingScreenTest);

}  // namespace
