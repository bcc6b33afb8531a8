/*
 * Prints the account listings from their screen and reads the text of the finished report
 * document. Each test run opens the screen over a few accounts and one party, and the print helper
 * clicks the button and returns what was printed. The screen holds one report wrapper that serves
 * each listing in turn, and its viewer has to be removed before the fixture is torn down.
 */
#include "gl/setup/accounts_listing_screen.h"
#include "screen_test.h"

#include "common/report_wrapper/report_viewer.h"
#include "common/report_wrapper/vreport.h"
#include "report/engine/report_document.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// The listings read the report files the build puts beside the programs.
class AccountsListingScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useReportsFolder();
        insertSetup(1);
        insertAccount("10-100-0001", false, false, "Cash in hand");
        insertAccount("20-100-0001", true, false, "Trade debtors");
        insertParty("20-100-0001", 1, "Zubair Stores");
        screen_ = open<gl::AccountsListingScreen>("QvGLAMF.ctlCOARpt", "Accounts Listing");
        ASSERT_NE(screen_, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp, when screen_ may still be null. The
        // viewer is deleted here, ahead of the base fixture's own cleanup.
        if (screen_ && screen_->report())
            delete screen_->report()->viewer();
        ScreenTest::TearDown();
    }
    QStringList printedTexts()
    {
        click(screen_->cmdPrint);
        // Without a report or document the list is empty, so the caller's text checks fail instead
        // of a null pointer being followed.
        if (!screen_->report() || !screen_->report()->document())
            return {};
        return screen_->report()->document()->allTexts();
    }

    gl::AccountsListingScreen* screen_ = nullptr;
};

TEST_P(AccountsListingScreenTest, EachChoicePreviewsItsListingWithOneWrapper)
{
    const QStringList accounts = printedTexts();
    EXPECT_TRUE(accounts.contains("Cash in hand")) << accounts.join('|').toStdString();
    EXPECT_TRUE(accounts.contains("Kestrel"));
    EXPECT_TRUE(screen_->report()->reportFile().endsWith("GLAMF.rpt"));
    // Kept so that the pointer can be compared after the second listing; the same address means
    // the wrapper was reused.
    common::VReport* wrapper = screen_->report();

    screen_->cboRpt->setCurrentIndex(1);
    const QStringList parties = printedTexts();
    EXPECT_TRUE(parties.contains("Zubair Stores")) << parties.join('|').toStdString();
    EXPECT_EQ(screen_->report(), wrapper);
    EXPECT_TRUE(screen_->report()->title().endsWith("Sub Ledgers"));
    EXPECT_TRUE(prompts().calls().isEmpty());
}

KESTRIX_BOTH_BACKENDS(AccountsListingScreenTest);

}  // namespace
