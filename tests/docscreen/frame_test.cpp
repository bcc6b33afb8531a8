/*
 * Drives the test screen through widgets and keys to check what the document frame does around the
 * line grid: its two modes, numbering, location and number boxes, loading, column widths, size and
 * closing. Most tests store their orders first, open the screen in entry or editing mode, then
 * type into boxes and read back widgets, lines() and the recorded prompts. They run as
 * parameterized tests on the shared fixture. The last test stands apart and builds its own
 * settings, prompts and connection, because its database must be impossible to open.
 */
#include "docscreen_fixture.h"

#include "platform/db/connection.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "support/hosted_screen.h"
#include "support/temporary_settings.h"
#include "widgets/date_picker.h"
#include "widgets/grid_layout_store.h"
#include "widgets/twips.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace docscreen_test {

namespace {

using platform::MessageAnswer;
using platform::MessageIcon;

// Has to be built from the same name that orderValues gives the frame, or the widths test would
// save and load under a key the screen does not use.
const QString kWidthsKey = widgets::GridLayoutStore::kestrixKey("ICRECCols");

class FrameTest : public DocScreenTest {
protected:
    // A line of soap typed on the new row and written by leaving it.
    void typeSoapLine(const QString& qty)
    {
        typeInCell(newRow(), OrderFrameScreen::ItemCode, "01-01-01-0001");
        // The two Tabs bring the current cell to the quantity, so the digits typed next land
        // there. Down then leaves the row, and only after that does lines() hold the new line.
        uidriver::press(Qt::Key_Tab);  // to Unit
        uidriver::press(Qt::Key_Tab);  // to Qty.
        uidriver::type(qty);
        uidriver::press(Qt::Key_Down);
    }
};

struct ModeCase {
    bool allowEdit;
    const char* caption;
    bool numberEnabled;
    const char* save;
    bool saveEnabled;
};

// Editing starts with Save and Delete off because no order is loaded yet; documentLoaded decides
// on them later. Entry starts with Save on, and Delete is off in both modes.
TEST_P(FrameTest, TheModeSetsCaptionNumberBoxAndButtons)
{
    for (const ModeCase& mode : {ModeCase{false, "Purchase Orders", false, "&Add", true},
                                 ModeCase{true, "Purchase Orders Editing", true, "&Save", false}}) {
        ASSERT_NE(open(mode.allowEdit), nullptr);
        EXPECT_EQ(host_->windowTitle(), mode.caption);
        EXPECT_EQ(screen_->txtDocNo->isEnabled(), mode.numberEnabled);
        EXPECT_EQ(screen_->cmdFindDoc->isVisible(), mode.allowEdit);
        EXPECT_EQ(screen_->cmdNew->isVisible(), !mode.allowEdit);
        EXPECT_EQ(screen_->cmdSave->text(), mode.save);
        EXPECT_EQ(screen_->cmdSave->isEnabled(), mode.saveEnabled);
        EXPECT_FALSE(screen_->cmdDelete->isEnabled());
        EXPECT_EQ(screen_->txtTotalQty->text(), "0.00");
        // Each mode needs a fresh host. Deleting it also nulls the QPointer, so TearDown finds
        // nothing left to delete after the last round.
        delete host_;
    }
}

TEST_P(FrameTest, TheEntryNumberIsTheLocationsHighestPlusOne)
{
    // Seventeen orders take the numbers past one digit: the highest as a number is 17, giving 18,
    // while the highest as text would be 9, giving 10. Location 3 has no orders and so starts at
    // 1.
    for (int docNo = 1; docNo <= 17; ++docNo)
        storeOrder(1, docNo);
    ASSERT_NE(open(false), nullptr);
    typeAndLeave(screen_->txtLocID, "3");
    EXPECT_EQ(screen_->txtLocName->text(), "Yard");
    EXPECT_EQ(screen_->txtDocNo->text(), "1");
    typeAndLeave(screen_->txtLocID, "1");
    EXPECT_EQ(screen_->txtDocNo->text(), "18");
    // Nothing was saved in between, so New arrives at 18 again instead of counting on to 19.
    uidriver::click(screen_->cmdNew);
    EXPECT_EQ(screen_->txtDocNo->text(), "18");
}

// The options allow no other location, bind the user to location 2 and fix the date, which is why
// the location box, its finder button and the date picker are all disabled. They must be stored
// before the screen opens.
TEST_P(FrameTest, AUserBoundToOneLocationWorksThereAndSeesOnlyItsDocuments)
{
    setOptions(0, 2, 1);
    storeOrder(2, 1);
    storeOrder(2, 2);
    storeOrder(1, 1);
    ASSERT_NE(open(true), nullptr);
    EXPECT_EQ(screen_->txtLocID->text(), "2");
    EXPECT_FALSE(screen_->txtLocID->isEnabled());
    EXPECT_FALSE(screen_->cmdFindLoc->isEnabled());
    EXPECT_FALSE(screen_->dtpDocDate->isEnabled());
    screen_->txtDocNo->setFocus();
    // Three orders exist but one belongs to location 1, so the finder lists 2 rows. Picking the
    // row it opened on gives order 1, and the focus has to return to the number box.
    const FinderSeen seen = answerFinder(true, [&] { uidriver::click(screen_->cmdFindDoc); });
    EXPECT_EQ(seen.caption, "Finder - Receipts");
    EXPECT_EQ(seen.rows, 2);
    EXPECT_EQ(screen_->txtDocNo->text(), "1");
    EXPECT_TRUE(screen_->txtDocNo->hasFocus());
}

TEST_P(FrameTest, AnUnknownLocationEmptiesItsNameAndKeepsTheFocus)
{
    ASSERT_NE(open(false), nullptr);
    typeAndLeave(screen_->txtLocID, "2");
    EXPECT_EQ(screen_->txtLocName->text(), "Branch");
    // Location 9 is not among the three stored. The Tab is refused and the name of the previous
    // location, Branch, must not stay beside a number it does not belong to.
    typeAndLeave(screen_->txtLocID, "9");
    EXPECT_EQ(screen_->txtLocName->text(), "");
    EXPECT_TRUE(screen_->txtLocID->hasFocus());
    EXPECT_EQ(screen_->txtDocNo->text(), "1");
    screen_->txtLocID->selectAll();
    uidriver::press(Qt::Key_Backspace);
    uidriver::press(Qt::Key_Tab);  // an empty location may be left
    EXPECT_FALSE(screen_->txtLocID->hasFocus());
}

TEST_P(FrameTest, LeavingTheSameLocationKeepsTheLinesAndAnotherOneDropsThem)
{
    ASSERT_NE(open(false), nullptr);
    typeAndLeave(screen_->txtLocID, "1");
    typeSoapLine("3");
    // The line must be committed before the location box is left again, otherwise the next checks
    // would prove nothing about keeping it.
    ASSERT_EQ(screen_->lines().lines().size(), 1u);
    EXPECT_EQ(screen_->txtTotalQty->text(), "3.00");

    typeAndLeave(screen_->txtLocID, "1");
    EXPECT_EQ(screen_->lines().lines().size(), 1u);
    EXPECT_EQ(screen_->txtTotalQty->text(), "3.00");

    typeAndLeave(screen_->txtLocID, "2");
    EXPECT_TRUE(screen_->lines().lines().empty());
    EXPECT_EQ(screen_->txtTotalQty->text(), "0.00");
}

TEST_P(FrameTest, TheDocumentNumberLoadsAndReportsOnlyWhatItMust)
{
    storeOrder(1, 5, 4);
    ASSERT_NE(open(true), nullptr);
    // The location comes first because loadDocument looks an order up by number and location
    // together; order 5 exists only at location 1.
    typeAndLeave(screen_->txtLocID, "1");
    typeAndLeave(screen_->txtDocNo, "0");  // no number: nothing happens
    EXPECT_TRUE(prompts().calls().isEmpty());

    // One answer is queued for the one message expected. The count of 1 below also shows that the
    // number 0 raised none.
    prompts().answer(MessageAnswer::Ok);
    typeAndLeave(screen_->txtDocNo, "6");
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls()[0].text, "Document not found.");
    EXPECT_EQ(prompts().calls()[0].title, "Purchase Orders Editing");
    EXPECT_EQ(prompts().calls()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(screen_->txtDocNo->hasFocus());

    // The focus stayed in the box after the refusal, so the number can be retyped at once. The
    // stored order has 4 Pcs at 5, hence the amount of 20.00.
    typeAndLeave(screen_->txtDocNo, "5");
    ASSERT_EQ(screen_->lines().lines().size(), 1u);
    EXPECT_EQ(screen_->lines().line(0).description, "Soap");
    EXPECT_EQ(screen_->txtNarration->text(), "For March");
    EXPECT_EQ(screen_->txtTotalQty->text(), "4.00");
    EXPECT_EQ(screen_->txtTotalAmt->text(), "20.00");
    EXPECT_TRUE(screen_->cmdSave->isEnabled());  // pending: nothing received yet
    EXPECT_TRUE(screen_->cmdDelete->isEnabled());
}

TEST_P(FrameTest, LeavingTheLoadedNumberAgainKeepsTheLinesTyped)
{
    storeOrder(1, 5, 4);
    ASSERT_NE(open(true), nullptr);
    typeAndLeave(screen_->txtLocID, "1");
    typeAndLeave(screen_->txtDocNo, "5");
    typeSoapLine("2");
    ASSERT_EQ(screen_->lines().lines().size(), 2u);
    // A second load would replace the lines with the single stored one and bring the total back to
    // 4.00. Two lines and 4 + 2 = 6.00 show that the order was not read again.
    typeAndLeave(screen_->txtDocNo, "5");
    EXPECT_EQ(screen_->lines().lines().size(), 2u);
    EXPECT_EQ(screen_->txtTotalQty->text(), "6.00");
}

TEST_P(FrameTest, ACompletedOrderIsShownButNeitherSavedNorDeleted)
{
    storeOrder(1, 5, 4);
    // The receipt refers to order 5 and its line covers all 4 Pcs ordered. The order still loads,
    // but documentLoaded must then find nothing pending and switch both buttons off.
    run("INSERT INTO ICRECH (LocID, DocNo, DocDate, PODocNo) VALUES (1, 1, ?, 5)", {QDate(2026, 3, 5)});
    run("INSERT INTO ICRECD (LocID, DocNo, ItemID, Unit, Conver, Qty) VALUES (1, 1, '01-01-01-0001', 'Pcs', 1, 4)");
    ASSERT_NE(open(true), nullptr);
    typeAndLeave(screen_->txtLocID, "1");
    typeAndLeave(screen_->txtDocNo, "5");
    EXPECT_EQ(screen_->lines().lines().size(), 1u);
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    EXPECT_FALSE(screen_->cmdDelete->isEnabled());
}

TEST_P(FrameTest, ColumnWidthsComeFromTheUsersProfileAndGoBackWhenTheFocusLeaves)
{
    widgets::GridLayoutStore store(kWidthsKey);
    // Only column 0 gets a width of its own. The zeros in the other 25 come up as 1000, and it is
    // 1000, not 0, that goes back to the store for a column left alone.
    QList<int> saved(26, 0);
    saved[0] = 1200;
    store.save(saved);
    ASSERT_NE(open(false), nullptr);
    // A width the user did not drag is the one stored, shown or hidden.
    EXPECT_EQ(screen_->grdDetail->columnWidthTwips(0), 1200);
    for (int col = 1; col < 26; ++col)
        EXPECT_EQ(screen_->grdDetail->columnWidthTwips(col), 1000) << col;

    screen_->grdDetail->setColumnWidthTwips(2, 1500);
    // The focus leaves the grid first and then the whole window, as another one becomes active.
    // The store is read only after both, since the changed widths are written on losing focus.
    screen_->txtLocID->setFocus();
    QWidget elsewhere;
    ASSERT_TRUE(uidriver::showActive(elsewhere));
    const QList<int> widths = store.load(26);
    EXPECT_EQ(widths[0], 1200);
    EXPECT_EQ(widths[2], 1500);
    EXPECT_EQ(widths[25], 1000);
}

TEST_P(FrameTest, TheScreenNeverShrinksBelowItsDesignSize)
{
    ASSERT_NE(open(false), nullptr);
    // The size repeats the one in orderValues, converted to pixels, and gives way to the layout's
    // minimum where that is larger. The host is then made 100 narrower and 50 taller: the width
    // must hold while the height follows.
    const QSize design = widgets::DesignUnits(screen_).size(10890, 6915).expandedTo(screen_->minimumSizeHint());
    host_->resize(design.width() - 100, design.height() + 50);
    ASSERT_TRUE(uidriver::waitUntil([&] { return screen_->size() == QSize(design.width(), design.height() + 50); },
                                    "the taller screen"));
}

TEST_P(FrameTest, CloseUnloadsTheHostWithoutAsking)
{
    ASSERT_NE(open(false), nullptr);
    typeAndLeave(screen_->txtLocID, "1");
    // The code is typed but the row is not left, so an unfinished line is open when Close is
    // clicked, and even that must bring no question.
    typeInCell(newRow(), OrderFrameScreen::ItemCode, "01-01-01-0001");
    uidriver::click(screen_->cmdClose);
    // The host may go only once events are processed, so the test waits for the QPointer to become
    // null. The screen goes with its host, so screen_ must not be used after this.
    EXPECT_TRUE(uidriver::waitUntil([&] { return host_.isNull(); }, "the host window to go"));
    EXPECT_TRUE(prompts().calls().isEmpty());
}

KESTRIX_BOTH_BACKENDS(FrameTest);

// A host connection that cannot be opened again (its folder is gone) is
// told once, when the screen is set up, and the screen still opens.
TEST(FrameConnectionTest, AConnectionThatCannotBeOpenedIsReportedOnce)
{
    QTemporaryDir settingsFolder;
    testsupport::TemporarySettings settings(settingsFolder.path());
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts;
    prompts->answer(MessageAnswer::Ok);
    // Held by pointer so that the folder can be removed in the middle of the test: reset()
    // destroys the QTemporaryDir, which deletes it from disk after the path has gone into the
    // connection.
    auto folder = std::make_unique<QTemporaryDir>();
    db::Connection company("Provider=SQLite;Data Source=" + folder->filePath("company.db"));
    folder.reset();
    QPointer<widgets::HostWindow> host;
    auto* screen = qobject_cast<OrderFrameScreen*>(
        testsupport::openHostedScreen(host, OrderFrameScreen::kProgId, "Purchase Orders", company,
                                      {{"User", "ayesha"}, {"AllowEdit", false}}));
    ASSERT_NE(screen, nullptr);
    // Moving the focus and starting a new document give the screen further occasions to need the
    // connection. The count must still be 1 afterwards.
    screen->txtLocID->setFocus();
    screen->cmdNew->click();
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(prompts->calls()[0].text.isEmpty());
    EXPECT_EQ(prompts->unexpected(), QStringList());
    // No fixture cleans up here, and a QPointer does not own its window. The host is deleted while
    // the connection and the prompts it was opened with still exist.
    delete host;
}

}  // namespace

}  // namespace docscreen_test
