/*
 * Drives the location and area screens through their own widgets against a database, checking both
 * what the boxes show and what reaches ICLOC and ICAREAS. Typing a number into txtLocID and
 * leaving the box triggers the lookup, and that lookup decides whether cmdSave reads "&Save" or
 * "&Add". Expected message boxes are answered through prompts() before the click that raises them,
 * because the base TearDown fails a test that met an unexpected one.
 */
#include "inventory_screen_test.h"

#include "inventory/locations/area_screen.h"
#include "inventory/locations/location_screen.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using inventory::AreaScreen;
using inventory::LocationScreen;
using platform::MessageAnswer;

class LocationScreenTest : public InventoryScreenTest {
protected:
    void SetUp() override
    {
        InventoryScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertWizardLocation(7, "Head Office");
        // The wizard row is written with single user receipts off. Turning SURec on lets the first
        // test tell a loaded check box from one left at its default.
        run("UPDATE ICLOC SET SURec = 1 WHERE LocID = 7");
        screen_ = open<LocationScreen>("QVICLOC.CTLICLOC", "INVENTORY LOCATIONS");
        ASSERT_NE(screen_, nullptr);
    }

    // Not deleted by this fixture: the base TearDown deletes host_, so the pointer must not be
    // used after that.
    LocationScreen* screen_ = nullptr;
};

TEST_P(LocationScreenTest, ATypedNumberLoadsTheLocationAndNullColumnsShowEmpty)
{
    // Leftovers are planted first: the load has to replace "old" and the tick with the empty
    // values of the NULL columns, not skip those columns.
    screen_->txtLocShort->setText("old");
    screen_->chkInactive->setChecked(true);
    typeAndLeave(screen_->txtLocID, "007");
    EXPECT_EQ(screen_->txtLocID->text(), "7");
    EXPECT_EQ(screen_->txtLocName->text(), "Head Office");
    EXPECT_EQ(screen_->txtLocShort->text(), "");
    EXPECT_FALSE(screen_->chkInactive->isChecked());
    EXPECT_TRUE(screen_->chkSURec->isChecked());
    EXPECT_EQ(screen_->cmdSave->text(), "&Save");
    EXPECT_TRUE(screen_->cmdSave->isEnabled());
    EXPECT_FALSE(screen_->cmdDelete->isEnabled());
}

TEST_P(LocationScreenTest, ANewNumberKeepsTheAddressOfTheLocationShownAndSavesIt)
{
    // Location 7 is loaded so that there is something to carry over. Moving on to 8 clears the
    // name and the check box but keeps the city, which had been typed and not saved.
    typeAndLeave(screen_->txtLocID, "7");
    screen_->txtCity->setText("Lahore");
    typeAndLeave(screen_->txtLocID, "8");
    EXPECT_EQ(screen_->cmdSave->text(), "&Add");
    EXPECT_EQ(screen_->txtLocName->text(), "");
    EXPECT_FALSE(screen_->chkSURec->isChecked());
    EXPECT_EQ(screen_->txtCity->text(), "Lahore");
    screen_->txtLocName->setText("Shop");
    uidriver::click(screen_->cmdSave);
    EXPECT_EQ(value("SELECT LocName FROM ICLOC WHERE LocID = 8").toString(), "Shop");
    EXPECT_EQ(value("SELECT City FROM ICLOC WHERE LocID = 8").toString(), "Lahore");
    // A successful save sends the screen back to waiting for a number: the button is disabled and
    // reads "&Add", and the focus is on the number box.
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    EXPECT_EQ(screen_->cmdSave->text(), "&Add");
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtLocID);
}

TEST_P(LocationScreenTest, NoNumberEmptiesTheBoxAndChangesNothingElse)
{
    // "abc" holds no number and "0" is not accepted as one; both end the same way, with an empty
    // box and no message.
    for (const char* typed : {"abc", "0"}) {
        typeAndLeave(screen_->txtLocID, typed);
        EXPECT_EQ(screen_->txtLocID->text(), "") << typed;
        EXPECT_FALSE(screen_->cmdSave->isEnabled()) << typed;
    }
    EXPECT_EQ(screen_->txtLocID->maxLength(), 3);
}

TEST_P(LocationScreenTest, AFailedSaveIsReportedOnceAndLeavesButtonsAndFocus)
{
    typeAndLeave(screen_->txtLocID, "7");
    // The table goes after the load, so the lookup succeeds and the save is what fails. Focus is
    // put on the name because a successful save would move it to txtLocID, which the last check
    // rules out.
    run("DROP TABLE ICLOC");
    screen_->txtLocName->setFocus();
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen_->cmdSave);
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls()[0].title, "INVENTORY LOCATIONS");
    EXPECT_EQ(prompts().calls()[0].icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(screen_->cmdSave->isEnabled());
    EXPECT_NE(QApplication::focusWidget(), screen_->txtLocID);
}

class AreaScreenTest : public InventoryScreenTest {};

TEST_P(AreaScreenTest, ANameTooLongForItsColumnIsRefusedOnceAndSaveStaysEnabled)
{
    auto* areas = open<AreaScreen>("QvICLOC.ctlAreas", "AREA SETUP");
    ASSERT_NE(areas, nullptr);
    typeAndLeave(areas->txtLocID, "3");
    EXPECT_EQ(areas->cmdSave->text(), "&Add");
    // One character over the limit of 50. The number 3 stays in its box after the refusal, so
    // correcting the name alone is enough for the second click to save.
    areas->txtLocName->setText(QString(51, 'x'));
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(areas->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"The description takes at most 50 characters."});
    EXPECT_TRUE(areas->cmdSave->isEnabled());
    areas->txtLocName->setText("North");
    uidriver::click(areas->cmdSave);
    EXPECT_EQ(value("SELECT AreaName FROM ICAREAS WHERE AreaID = 3").toString(), "North");
    EXPECT_FALSE(areas->cmdSave->isEnabled());
}

KESTRIX_BOTH_BACKENDS(LocationScreenTest);
KESTRIX_BOTH_BACKENDS(AreaScreenTest);

}  // namespace
