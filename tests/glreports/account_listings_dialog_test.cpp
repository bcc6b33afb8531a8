/*
 * Opens the account listings dialog on a small chart and checks that each choice previews the
 * right report, and that a launch without a connection ends in a message. The fixture opens the
 * dialog; the tests pick an entry, press print and look at the report held by the launcher.
 */
#include "gl/reports/account_listings_dialog.h"
#include "report_dialog_test.h"

#include "common/report_wrapper/vreport.h"
#include "report/engine/report_document.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class AccountListingsDialogTest : public ReportDialogTest {
protected:
    void SetUp() override
    {
        ReportDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Folder, setup and chart are in place before the dialog opens, since the previews draw on
        // them.
        useReportsFolder();
        insertSetup(1);
        insertAccount("10-100-0001", false, false, "Cash in hand");
        insertAccount("20-100-0001", true, false, "Trade debtors");
        insertParty("20-100-0001", 1, "Zubair Stores");
        dialog_ = open<gl::AccountListingsDialog>("QvGLRPTS.ctlCOARpt", "ACCOUNT LISTINGS");
        ASSERT_NE(dialog_, nullptr);
    }

    gl::AccountListingsDialog* dialog_ = nullptr;
};

TEST_P(AccountListingsDialogTest, EachEntryPreviewsItsListingThroughOneWrapper)
{
    // The texts looked for differ by listing: an account title for the chart, and a party's name
    // for the sub-ledgers.
    const struct {
        int entry;
        const char* file;
        const char* title;
        const char* shown;
    } cases[] = {{0, "GLAMF.rpt", "C01-Chart of Account", "Cash in hand"},
                 {1, "GLAMFSL.rpt", "C01-Sub Ledgers", "Zubair Stores"}};
    common::VReport* first = nullptr;
    for (const auto& c : cases) {
        dialog_->cboRpt->setCurrentIndex(c.entry);
        click(dialog_->cmdPrint);
        common::VReport* report = dialog_->launcher().report();
        ASSERT_NE(report, nullptr);
        previews_->keep(report->viewer());
        if (!first)
            first = report;
        // The same pointer on both passes shows that the second print reused the wrapper instead
        // of making another.
        EXPECT_EQ(report, first);
        EXPECT_TRUE(report->reportFile().endsWith(c.file)) << report->reportFile().toStdString();
        EXPECT_EQ(report->title(), c.title);
        ASSERT_TRUE(report->document());
        EXPECT_TRUE(report->document()->allTexts().contains(c.shown)) << c.shown;
    }
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(AccountListingsDialogTest, AFailedLaunchIsShownUnderTheHostCaption)
{
    // Taking the connection away makes the launch fail without touching the report files.
    dialog_->setHostProperty("Connection", QVariant::fromValue<db::Connection*>(nullptr));
    prompts().answer(platform::MessageAnswer::Ok);
    click(dialog_->cmdPrint);
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().front().title, "ACCOUNT LISTINGS");
    EXPECT_EQ(prompts().calls().front().icon, platform::MessageIcon::Critical);
}

KESTRIX_BOTH_BACKENDS(AccountListingsDialogTest);

}  // namespace
