#include "gl/posting/posting_screen.h"
#include "screen_test.h"

#include "widgets/date_picker.h"

#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

class PostingScreenTest : public ScreenTest {};

TEST_P(PostingScreenTest, PostsTheTickedBalancedVouchersAndNamesTheOthers)
{
    useReportsFolder();
    insertFullSetup();
    insertVoucher("JV", 1, QDate(2026, 5, 1), "ayesha", {{"10-100-0001", 0, amount(5)}, {"20-100-0001", 0, amount(-5)}});
    insertVoucher("JV", 2, QDate(2026, 5, 2), "ayesha", {{"10-100-0001", 0, amount(5)}, {"20-100-0001", 0, amount(-4)}});
    auto* screen = open<gl::PostingScreen>("QvGLPOST.ctlGLPOST", "VOUCHER POSTING...");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->dtpFromDate->date(), QDate(2026, 5, 1));
    EXPECT_EQ(screen->dtpToDate->date(), QDate(2026, 5, 2));
    ASSERT_EQ(screen->lstBooks->count(), 1);
    EXPECT_EQ(screen->lstBooks->item(0)->text(), "Journal Vouchers");
    EXPECT_FALSE(screen->cmdRefresh->isEnabled());

    screen->lstBooks->item(0)->setSelected(true);
    screen->lstUsers->item(0)->setSelected(true);
    ASSERT_TRUE(screen->cmdRefresh->isEnabled());
    click(screen->cmdRefresh);
    ASSERT_EQ(screen->grdPost->rowCount(), 2);
    EXPECT_EQ(screen->grdPost->item(0, gl::PostingScreen::BookName)->text(), "Journal Voucher");
    EXPECT_EQ(screen->grdPost->item(1, gl::PostingScreen::Date)->text(), "02-May-2026");

    click(screen->cmdSelect);
    EXPECT_EQ(screen->cmdSelect->text(), "De-Select All");
    prompts().answer(platform::MessageAnswer::Ok);
    click(screen->cmdPost);
    EXPECT_EQ(prompts().messages(),
              QStringList{"These vouchers are out of balance and were not posted:\nJV 2 of 02-May-2026"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE Posted = 1").toInt(), 1);
    EXPECT_EQ(screen->grdPost->rowCount(), 0);
    EXPECT_EQ(screen->lstBooks->count(), 1);
}

KESTRIX_BOTH_BACKENDS(PostingScreenTest);

}  // namespace
