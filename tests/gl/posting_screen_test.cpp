/*
 * Drives the posting screen from choosing books and users, through listing and ticking vouchers,
 * to posting and printing. Vouchers are written unposted by the fixture, and the Posted column
 * tells afterwards which ones went through. The grid is filled by the refresh button, which needs
 * a book and a user selected first. Printing is checked by reading the texts of the report
 * viewer's first page, so those tests set the reports folder before opening the screen.
 */
#include "gl/posting/posting_screen.h"
#include "screen_test.h"

#include "common/report_wrapper/report_page_view.h"
#include "common/report_wrapper/report_viewer.h"
#include "report/engine/report_document.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class PostingScreenTest : public ScreenTest {};

TEST_P(PostingScreenTest, PostsTheTickedBalancedVouchersAndNamesTheOthers)
{
    useReportsFolder();
    insertFullSetup();
    insertVoucher("JV", 1, QDate(2026, 5, 1), "ayesha", {{"10-100-0001", 0, amount(5)}, {"20-100-0001", 0, amount(-5)}});
    // Voucher 1 adds up to 0, while this one is off by 1 and has to be held back.
    insertVoucher("JV", 2, QDate(2026, 5, 2), "ayesha", {{"10-100-0001", 0, amount(5)}, {"20-100-0001", 0, amount(-4)}});
    auto* screen = open<gl::PostingScreen>("QvGLPOST.ctlGLPOST", "VOUCHER POSTING...");
    ASSERT_NE(screen, nullptr);
    // The proposed range runs from the earlier voucher's date to the later one's.
    EXPECT_EQ(screen->dtpFromDate->date(), QDate(2026, 5, 1));
    EXPECT_EQ(screen->dtpToDate->date(), QDate(2026, 5, 2));
    ASSERT_EQ(screen->lstBooks->count(), 1);
    EXPECT_EQ(screen->lstBooks->item(0)->text(), "Journal Vouchers");
    EXPECT_FALSE(screen->cmdRefresh->isEnabled());

    screen->lstBooks->item(0)->setSelected(true);
    screen->lstUsers->item(0)->setSelected(true);
    ASSERT_TRUE(screen->cmdRefresh->isEnabled());
    click(screen->cmdRefresh);
    ASSERT_EQ(screen->grdPost->model()->rowCount(), 2);
    EXPECT_EQ(screen->grdPost->value(0, gl::PostingScreen::BookName).toString(), "Journal Voucher");
    EXPECT_EQ(screen->grdPost->value(1, gl::PostingScreen::Date).toString(), "02-May-2026");
    EXPECT_TRUE(screen->grdPost->isColumnHidden(gl::PostingScreen::DetId));
    EXPECT_TRUE(screen->grdPost->isColumnHidden(gl::PostingScreen::BookId));
    ASSERT_TRUE(screen->grdPost->setCurrentCell(1, gl::PostingScreen::User));
    // The signal is sent directly, which reaches the screen's handler without working out where
    // the cell lies in the window.
    emit screen->grdPost->doubleClicked(screen->grdPost->model()->index(1, gl::PostingScreen::User));
    EXPECT_TRUE(screen->grdPost->value(1, gl::PostingScreen::Post).toBool()) << "a double-click ticks the row";
    EXPECT_FALSE(screen->grdPost->value(0, gl::PostingScreen::Post).toBool());

    // After this both rows are ticked, so the unbalanced voucher is offered for posting too and
    // must be turned down by the balance check.
    click(screen->cmdSelect);
    EXPECT_EQ(screen->cmdSelect->text(), "De-Select All");
    prompts().answer(platform::MessageAnswer::Ok);
    click(screen->cmdPost);
    EXPECT_EQ(prompts().messages(),
              QStringList{"These vouchers are out of balance and were not posted:\nJV 2 of 02-May-2026"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE Posted = 1").toInt(), 1);
    // The grid is emptied even though voucher 2 is still unposted; it takes another refresh to
    // list it again.
    EXPECT_EQ(screen->grdPost->model()->rowCount(), 0);
    EXPECT_EQ(screen->lstBooks->count(), 1);
}

// The texts of the open report viewer's first page.
QStringList previewTexts()
{
    // The viewer is a window of its own and not a child of the screen, so it is sought among the
    // top-level windows. With none visible the list is empty, and the caller's check for the label
    // fails.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* viewer = qobject_cast<common::ReportViewer*>(window); viewer && viewer->isVisible())
            return viewer->pageView()->document()->pageTexts(0);
    return {};
}

TEST_P(PostingScreenTest, PrintShowsTheVoucherOfTheRowLastMadeCurrentAlsoAfterAPost)
{
    useReportsFolder();
    insertFullSetup();
    insertVoucher("JV", 1, QDate(2026, 5, 1), "ayesha", {{"10-100-0001", 0, amount(5)}, {"20-100-0001", 0, amount(-5)}});
    insertVoucher("JV", 2, QDate(2026, 5, 2), "ayesha", {{"10-100-0001", 0, amount(7)}, {"20-100-0001", 0, amount(-7)}});
    auto* screen = open<gl::PostingScreen>("QvGLPOST.ctlGLPOST", "VOUCHER POSTING...");
    ASSERT_NE(screen, nullptr);
    screen->lstBooks->item(0)->setSelected(true);
    screen->lstUsers->item(0)->setSelected(true);
    click(screen->cmdRefresh);
    // The order of the rows is not taken for granted; the row of voucher 2 is found by its number.
    const int second = screen->grdPost->value(0, gl::PostingScreen::DocNo).toInt() == 2 ? 0 : 1;
    click(screen->cmdSelect);
    // This comes after the select-all, so that the row of voucher 2 is the last one made current
    // before posting.
    ASSERT_TRUE(screen->grdPost->setCurrentCell(second, gl::PostingScreen::BookName));
    prompts().answer(platform::MessageAnswer::Ok);
    click(screen->cmdPost);
    EXPECT_EQ(prompts().messages(), QStringList{"There is no voucher to post."});
    // With both vouchers posted, the printout below has to rest on the row remembered from before
    // the post.
    ASSERT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE Posted = 1").toInt(), 2);

    click(screen->cmdPrint);
    const QStringList texts = previewTexts();
    ASSERT_TRUE(texts.contains("Voucher No:")) << texts.join('|').toStdString();
    // The number follows its label in the page's list of texts.
    EXPECT_EQ(texts.value(texts.indexOf("Voucher No:") + 1), "2");
    EXPECT_TRUE(texts.contains("02-May-2026"));
    // The viewers outlive the test's screen, so they are scheduled for deletion here; otherwise a
    // later search could find one of them.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<common::ReportViewer*>(window))
            window->deleteLater();
}

TEST_P(PostingScreenTest, AFailedReadOfTheBooksShowsItsErrorOnce)
{
    insertVoucher("JV", 1, QDate(2026, 5, 1), "ayesha", {{"10-100-0001", 0, amount(5)}, {"20-100-0001", 0, amount(-5)}});
    // Taking the table away under its name makes the read of the books fail while the vouchers
    // remain readable.
    run("ALTER TABLE GLBOOKS RENAME TO GLBOOKS_AWAY");
    // The error comes up while the screen is opening, so its answer must be queued beforehand.
    prompts().answer(platform::MessageAnswer::Ok);
    auto* screen = open<gl::PostingScreen>("QvGLPOST.ctlGLPOST", "VOUCHER POSTING...");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(prompts().calls().size(), 1) << prompts().messages().join('|').toStdString();
    EXPECT_EQ(prompts().calls()[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(screen->lstBooks->count(), 0);
}

KESTRIX_BOTH_BACKENDS(PostingScreenTest);

}  // namespace
