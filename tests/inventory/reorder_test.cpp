/*
 * Checks reorder levels at two depths: straight through the store, and through the screen with
 * typed keys and picked locations. Rows in icreord are keyed by location and item, and both routes
 * end there, so screen tests seed rows with the store and read back what the screen wrote. Answers
 * to message boxes are queued before the action that raises them, because the box opens while that
 * action is still running.
 */
#include "inventory_screen_test.h"

#include "core/error.h"
#include "core/typed_decimal.h"
#include "inventory/reorder/reorder_screen.h"
#include "inventory/reorder/reorder_store.h"
#include "widgets/code_edit.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using core::Decimal;
using inventory::ReorderLevels;
using inventory::ReorderScreen;
using inventory::ReorderStore;
using platform::MessageAnswer;

// Stored form with dashes; the screen tests type the same item as bare digits, 0102030004, and
// still reach the rows saved under this key.
const QString kItem = "01-02-03-0004";

class ReorderTest : public InventoryScreenTest {
protected:
    ReorderScreen* openScreen() { return open<ReorderScreen>("QvICRL.ctlReorder", "REORDER LEVEL SETUP"); }
    // Selecting the old text first lets the new digits replace it, and the Tab at the end leaves
    // the box, which is what starts the lookup.
    void typeItem(ReorderScreen* screen, const QString& digits)
    {
        screen->txtItemID->setFocus();
        screen->txtItemID->selectAll();
        uidriver::type(digits);
        uidriver::press(Qt::Key_Tab);
    }
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the signal is
    // sent by hand to make the screen react.
    static void choose(QComboBox* list, int at)
    {
        list->setCurrentIndex(at);
        emit list->activated(at);
    }
};

TEST_P(ReorderTest, LevelsAreKeptPerLocationAndItem)
{
    ReorderStore store(connection());
    store.save(1, kItem, {Decimal(5), Decimal(50), Decimal(10), Decimal::fromUnits(125000)});
    // Same location and item as the save before it, so the row is overwritten: three saves leave
    // two rows.
    store.save(1, kItem, {Decimal(6), Decimal(60), Decimal(12), Decimal(0)});
    store.save(2, kItem, {Decimal(1), Decimal(2), Decimal(3), Decimal(4)});
    EXPECT_EQ(value("SELECT COUNT(*) FROM icreord").toInt(), 2);
    EXPECT_EQ(store.find(1, kItem)->maximum, Decimal(60));
    EXPECT_FALSE(store.find(3, kItem));
    store.remove(1, kItem);
    EXPECT_FALSE(store.find(1, kItem));
    EXPECT_TRUE(store.find(2, kItem));
    // Units are ten-thousandths, so 25000 units equal 2.5; the leading blank in the typed text is
    // ignored.
    EXPECT_EQ(core::typedDecimal(" 2.5", "x"), Decimal::fromUnits(25000));
    EXPECT_THROW(core::typedDecimal("abc", "The minimum level"), core::Error);
}

TEST_P(ReorderTest, WithoutLocationsEveryLookupAndSaveEndsWithTheErrorBox)
{
    ReorderScreen* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cboLocID->count(), 0);
    // One answer for each box: the lookup raises the first, the save further down the second.
    prompts().answer(MessageAnswer::Ok);
    typeItem(screen, "0102030004");
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    prompts().answer(MessageAnswer::Ok);
    screen->save();
    EXPECT_EQ(prompts().messages(),
              (QStringList{"Error 9 (Subscript out of range) in procedure txtItemID_Validate of User Control ctlReorder",
                           "Error 9 (Subscript out of range) in procedure cmdSave_Click of User Control ctlReorder"}));
    EXPECT_EQ(prompts().calls()[0].title, "Error");
    EXPECT_EQ(value("SELECT COUNT(*) FROM icreord").toInt(), 0);
}

TEST_P(ReorderTest, AnotherLocationLoadsAgainAndAPairWithoutARowKeepsTheFigures)
{
    insertWizardLocation(1, "Head Office");
    insertWizardLocation(2, "Shop");
    ReorderStore(connection()).save(1, kItem, {Decimal(5), Decimal(50), Decimal(10), Decimal(7)});
    ReorderStore(connection()).save(2, kItem, {Decimal(1), Decimal(2), Decimal(3), Decimal(4)});
    ReorderScreen* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->cboLocID->count(), 2);
    choose(screen->cboLocID, 0);
    typeItem(screen, "0102030004");
    EXPECT_EQ(screen->txtMaxLevel->text(), "50");
    EXPECT_EQ(screen->cmdSave->text(), "Save");
    EXPECT_TRUE(screen->cmdDelete->isEnabled());
    choose(screen->cboLocID, 1);
    EXPECT_EQ(screen->txtMaxLevel->text(), "2");
    // The row goes away behind the open screen, so picking location 1 again finds nothing: the
    // button turns to Add while the figures of location 2 stay in the boxes.
    run("DELETE FROM icreord WHERE LocID = 1");
    choose(screen->cboLocID, 0);
    EXPECT_EQ(screen->cmdSave->text(), "Add");
    EXPECT_EQ(screen->txtMaxLevel->text(), "2");
    screen->save();
    // The kept figures were saved under location 1, so its projected sales are the 4 of location 2
    // and not the 7 first stored there.
    EXPECT_EQ(ReorderStore(connection()).find(1, kItem)->projectedSales, Decimal(4));
}

TEST_P(ReorderTest, DeleteAsksAndRemovesThePair)
{
    insertWizardLocation(1, "Head Office");
    ReorderStore(connection()).save(1, kItem, {Decimal(5), Decimal(50), Decimal(10), Decimal(7)});
    ReorderScreen* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    choose(screen->cboLocID, 0);
    typeItem(screen, "0102030004");
    prompts().answer(MessageAnswer::Yes);
    uidriver::click(screen->cmdDelete);
    EXPECT_EQ(prompts().messages(), QStringList{"Are you sure you want to delete?"});
    EXPECT_EQ(prompts().calls()[0].title, "Delete");
    EXPECT_FALSE(ReorderStore(connection()).find(1, kItem));
}

KESTRIX_BOTH_BACKENDS(ReorderTest);

}  // namespace
