/*
 * Drives the consumption screen with keys, clicks and typed text as a user would, then checks its
 * boxes, its grid, the prompts it raised and the rows it wrote. A test first puts the stock,
 * options or documents it needs into the database, then calls open(), which builds the screen in a
 * host window and keeps it in screen_ for the helpers. Answers to messages are queued in prompts()
 * before the step that raises the message. Entry adds a document under the next number, while
 * editing starts from a number typed or looked up.
 */
#include "movements_fixture.h"

#include "inventory/movements/consumptions/consumption_screen.h"
#include "support/hosted_screen.h"
#include "support/lookup_pick.h"
#include "support/widget_driver.h"
#include "widgets/cell_value.h"
#include "widgets/data_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace movements_test {
namespace {

using inventory::consumptions::ConsumptionScreen;
using platform::MessageAnswer;
using platform::MessageIcon;
using Col = docscreen::DocumentScreen::LineColumn;

class ConsumptionScreenTest : public MovementsTest {
protected:
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, as its screen works on that
        // fixture's connection. With no window open the pointer is null and delete does nothing.
        delete host_;
        MovementsTest::TearDown();
    }

    // Gives null when the hosted widget is not a ConsumptionScreen, so each test asserts on the
    // result before it uses screen_. With allowEdit false the screen adds new documents; with true
    // it works on stored ones.
    ConsumptionScreen* open(bool allowEdit, const QString& user = "ADMIN")
    {
        screen_ = qobject_cast<ConsumptionScreen*>(testsupport::openHostedScreen(
            host_, ConsumptionScreen::kProgId, "Consumptions", connection(), {{"User", user}, {"AllowEdit", allowEdit}}));
        return screen_;
    }
    widgets::DataGrid* grid() const { return screen_->grdDetail; }
    // The model's last row is the empty one for entry, which lines().rowCount() does not count; it
    // moves down as lines are written, so ask for it again each time.
    int newRow() const { return grid()->model()->rowCount() - 1; }
    void typeInCell(int row, int col, const QString& text) { ASSERT_TRUE(uidriver::typeInCell(grid(), row, col, text)); }
    // A line in the item's stock unit, written by Down.
    void typeLine(const QString& code, const QString& qty)
    {
        // Two Tabs lead from the code to the quantity past the unit, which keeps the value filled
        // in from the item.
        typeInCell(newRow(), Col::ItemCode, code);
        uidriver::press(Qt::Key_Tab);
        uidriver::press(Qt::Key_Tab);
        uidriver::type(qty);
        uidriver::press(Qt::Key_Down);
    }
    void typeHeader()
    {
        // Each box is left as well as typed in, since leaving it looks the code up and fills in
        // the name beside it.
        uidriver::typeAndLeave(screen_->txtCCID, "MAINT");
        uidriver::typeAndLeave(screen_->txtLocID, "1");
    }
    // The consumption `docNo` at the location, of one line of soap.
    void storeConsumption(int docNo, int locId, int consType = 0)
    {
        // Written with SQL, past the store's checks, so a test can choose number, location and
        // type freely. The line costs 4 x 25 = 100, and the narration and order number are NULL.
        run("INSERT INTO ICCNSH (DocNo, DocDate, CCID, LocID, Narration, TotalQty, OrdNo, Posted, ConsType)"
            " VALUES (?, ?, 'MAINT', ?, NULL, 4, NULL, 0, ?)",
            {docNo, kMarch2, locId, consType});
        run("INSERT INTO ICCNSD (DocNo, ItemID, Unit, Conver, Qty, Cost, Amount, DocDate)"
            " VALUES (?, '01-01-01-0001', 'Pcs', 1, 4, 25, 100, ?)",
            {docNo, kMarch2});
    }

    ConsumptionScreen* screen_ = nullptr;
    QPointer<widgets::HostWindow> host_;
};

TEST_P(ConsumptionScreenTest, EntryModeAddsAConsumptionCostedByTheEngine)
{
    receive(1, "01-01-01-0001", 100, "1.5");
    ASSERT_NE(open(false), nullptr);
    EXPECT_FALSE(screen_->txtDocNo->isEnabled());
    EXPECT_EQ(screen_->txtDocNo->text(), "1");
    EXPECT_EQ(screen_->cmdSave->text(), "&Add");
    EXPECT_TRUE(screen_->cboType->isVisible());
    EXPECT_EQ(screen_->txtTotalQty->text(), "0.00");
    typeHeader();
    EXPECT_EQ(screen_->txtCCName->text(), "Maintenance");
    EXPECT_EQ(screen_->txtLocName->text(), "Main Store");
    typeLine("8901", "2");
    EXPECT_EQ(screen_->lines().line(0).itemId, "01-01-01-0001");
    // Going back to the written line and changing its unit brings in conversion 12. The total
    // stays 2.00, as it adds quantities as entered and not pieces.
    typeInCell(0, Col::Unit, "Ctn");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(widgets::cellText(grid()->value(Col::Conversion)), "12");
    uidriver::press(Qt::Key_Down);
    EXPECT_EQ(screen_->txtTotalQty->text(), "2.00");
    uidriver::typeAndLeave(screen_->txtOrdNo, "77");
    uidriver::click(screen_->cmdSave);

    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSH WHERE DocNo = 1 AND CCID = 'MAINT' AND LocID = 1 AND OrdNo = 77")
                  .toInt(),
              1);
    EXPECT_EQ(value("SELECT Cost FROM ICCNSD").toDouble(), 1.5);
    // 2 cartons x 12 pieces x 1.5 = 36; the cost is kept per piece.
    EXPECT_EQ(value("SELECT Amount FROM ICCNSD").toDouble(), 36);
    // Cleared for the next: the location and the order number stay.
    EXPECT_EQ(screen_->txtDocNo->text(), "2");
    EXPECT_EQ(screen_->lines().rowCount(), 0);
    EXPECT_EQ(screen_->txtTotalQty->text(), "0.00");
    EXPECT_EQ(screen_->txtCCID->text(), "");
    EXPECT_EQ(screen_->txtLocID->text(), "1");
    EXPECT_EQ(screen_->txtOrdNo->text(), "77");
}

TEST_P(ConsumptionScreenTest, TheGridCountsEarlierLinesOfTheItemAgainstTheStock)
{
    receive(1, "01-01-01-0001", 10, "2");
    ASSERT_NE(open(false), nullptr);
    typeHeader();
    typeLine("01-01-01-0001", "6");
    // The answer is queued first, as the message comes up while the line is being written: 6 + 6 =
    // 12 is more than the 10 in stock.
    prompts().answer(MessageAnswer::Ok);
    typeLine("01-01-01-0001", "6");
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().back().text, "Item has not in balance and Negative Inventory not allowed.");
    EXPECT_EQ(prompts().calls().back().title, "Consumptions");
    EXPECT_EQ(prompts().calls().back().icon, MessageIcon::Critical);
    EXPECT_EQ(screen_->lines().rowCount(), 1);
    // Four more fit.
    ASSERT_TRUE(grid()->setCurrentCell(grid()->currentRow(), Col::Quantity));
    // The refused line stays in the grid with its 6, so one Backspace empties the quantity, and 6
    // + 4 = 10 uses the stock up exactly.
    uidriver::press(Qt::Key_Backspace);
    uidriver::type("4");
    uidriver::press(Qt::Key_Down);
    EXPECT_EQ(screen_->lines().rowCount(), 2);
    EXPECT_EQ(screen_->txtTotalQty->text(), "10.00");
}

TEST_P(ConsumptionScreenTest, AnAdjustmentShowsTotalCostAndIsSavedAtIt)
{
    setOptions(1, 1, 0, 1);
    ASSERT_NE(open(false), nullptr);
    EXPECT_TRUE(grid()->isColumnHidden(inventory::consumptions::TotalCost));
    typeHeader();
    screen_->cboType->setFocus();
    uidriver::press(Qt::Key_Down);
    EXPECT_EQ(screen_->cboType->currentText(), "Adjustment");
    EXPECT_FALSE(grid()->isColumnHidden(inventory::consumptions::TotalCost));
    typeInCell(newRow(), Col::ItemCode, "01-01-01-0001");
    uidriver::press(Qt::Key_Tab);
    uidriver::press(Qt::Key_Tab);
    uidriver::type("4");
    // One Tab for each column between quantity and total cost, counted from the column numbers so
    // that the loop follows them when they change.
    for (int col = Col::Quantity; col < inventory::consumptions::TotalCost; ++col)
        uidriver::press(Qt::Key_Tab);
    uidriver::type("100");
    uidriver::press(Qt::Key_Down);
    uidriver::click(screen_->cmdSave);
    EXPECT_EQ(value("SELECT ConsType FROM ICCNSH").toInt(), 1);
    // The cost is worked out from the typed total, 100 / 4 = 25, without any receipt of the item.
    EXPECT_EQ(value("SELECT Cost FROM ICCNSD").toDouble(), 25);
    EXPECT_EQ(value("SELECT Amount FROM ICCNSD").toDouble(), 100);
}

TEST_P(ConsumptionScreenTest, AUserWithoutTheRightSeesNoTypeList)
{
    ASSERT_NE(open(false, "STORE"), nullptr);
    EXPECT_FALSE(screen_->cboType->isVisible());
    // The hidden list has to stand at its first entry, or documents would get a type that the user
    // can neither see nor change.
    EXPECT_EQ(screen_->cboType->currentIndex(), 0);
}

TEST_P(ConsumptionScreenTest, EditingLoadsTheTypeWithTheDocumentAndDeletesIt)
{
    storeConsumption(1, 1, 1);
    ASSERT_NE(open(true), nullptr);
    EXPECT_EQ(screen_->cmdSave->text(), "&Save");
    // Save stays disabled until a number has been entered and its document loaded, which happens
    // on leaving the number box.
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    EXPECT_FALSE(screen_->cmdNew->isVisible());
    uidriver::typeAndLeave(screen_->txtDocNo, "1");
    EXPECT_EQ(screen_->cboType->currentText(), "Adjustment");
    EXPECT_EQ(screen_->txtCCID->text(), "MAINT");
    EXPECT_EQ(screen_->txtCCName->text(), "Maintenance");
    EXPECT_EQ(screen_->txtNarration->text(), "");
    EXPECT_EQ(screen_->txtOrdNo->text(), "");
    ASSERT_EQ(screen_->lines().rowCount(), 1);
    EXPECT_EQ(screen_->lines().line(0).totalCost, core::Decimal(100));
    EXPECT_EQ(screen_->txtTotalQty->text(), "4.00");
    EXPECT_TRUE(screen_->cmdSave->isEnabled());
    EXPECT_TRUE(screen_->cmdDelete->isEnabled());

    // No keeps the rows but still clears the screen, so the number has to be typed again before
    // the second try.
    prompts().answer(MessageAnswer::No);
    uidriver::click(screen_->cmdDelete);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSH").toInt(), 1);
    EXPECT_FALSE(screen_->cmdDelete->isEnabled());
    EXPECT_EQ(screen_->lines().rowCount(), 0);

    uidriver::typeAndLeave(screen_->txtDocNo, "1");
    prompts().answer(MessageAnswer::Yes);
    uidriver::click(screen_->cmdDelete);
    EXPECT_EQ(prompts().calls().back().title, "Delete Consumption");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSH").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSD").toInt(), 0);
}

// F5 in the number, cost centre and location boxes and in the item and
// unit cells opens their lookups, as their buttons do.
TEST_P(ConsumptionScreenTest, F5OpensTheLookupsOfTheBoxesAndCells)
{
    storeConsumption(7, 1);
    ASSERT_NE(open(true), nullptr);
    for (QLineEdit* box : {screen_->txtDocNo, screen_->txtCCID, screen_->txtLocID}) {
        box->setFocus();
        // Emptied first, so the text checked below can come from nowhere but the lookup, even in
        // boxes that loading document 7 has filled.
        box->clear();
        uidriver::pickOnNextLookup(box == screen_->txtDocNo ? "7" : box == screen_->txtCCID ? "MAINT" : "1");
        uidriver::press(Qt::Key_F5);
        EXPECT_EQ(box->text(), box == screen_->txtDocNo ? "7" : box == screen_->txtCCID ? "MAINT" : "1")
            << box->objectName().toStdString();
        EXPECT_TRUE(box->hasFocus()) << box->objectName().toStdString();
        // The lookup leaves the focus in the box; it is this Tab that leaves it and, for the
        // number box, loads the document.
        uidriver::press(Qt::Key_Tab);
    }
    EXPECT_EQ(screen_->lines().rowCount(), 1) << "leaving the number box loaded the document found";
    EXPECT_EQ(screen_->txtCCName->text(), "Maintenance");
    EXPECT_EQ(screen_->txtLocName->text(), "Main Store");

    grid()->setFocus();
    ASSERT_TRUE(grid()->setCurrentCell(newRow(), Col::ItemCode));
    uidriver::pickOnNextLookup("01-01-01-0002");
    uidriver::press(Qt::Key_F5);
    EXPECT_EQ(widgets::cellText(grid()->model()->index(newRow(), Col::Description).data()), "Oil");
    EXPECT_EQ(widgets::cellText(grid()->model()->index(newRow(), Col::Unit).data()), "Ltr");
    QStringList units;
    ASSERT_TRUE(grid()->setCurrentCell(newRow(), Col::Unit));
    uidriver::pickOnNextLookup({}, &units);
    uidriver::press(Qt::Key_F5);
    EXPECT_EQ(units, QStringList{"01-01-01-0002"}) << "the units of the line's item";
    EXPECT_EQ(widgets::cellText(grid()->model()->index(newRow(), Col::Unit).data()), "Ltr");
    EXPECT_EQ(prompts().calls().size(), 0u);
}

TEST_P(ConsumptionScreenTest, LeavingALocationTheUserMayNotUseKeepsTheFocus)
{
    ASSERT_NE(open(false, "STORE"), nullptr);
    prompts().answer(MessageAnswer::Ok);
    // STORE may use location 1 but not 2. The refusal puts the focus back in the box, so a
    // location the user may use is entered before going on to the cost centre.
    uidriver::typeAndLeave(screen_->txtLocID, "2");
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().back().text, "You are not authorized to use this location.");
    EXPECT_EQ(prompts().calls().back().title, "Find Loc");
    EXPECT_EQ(prompts().calls().back().icon, MessageIcon::Information);
    EXPECT_TRUE(screen_->txtLocID->hasFocus());
    uidriver::typeAndLeave(screen_->txtLocID, "1");
    EXPECT_EQ(screen_->txtLocName->text(), "Main Store");
    prompts().answer(MessageAnswer::Ok);
    uidriver::typeAndLeave(screen_->txtCCID, "NONE");
    EXPECT_EQ(prompts().calls().back().text, "Cost center not found.");
}

// A screen fixed to location 1 lists the consumptions of every location
// and opens one of another location with that location.
TEST_P(ConsumptionScreenTest, AScreenFixedToOneLocationListsAndOpensEveryLocationsDocuments)
{
    setOptions(0, 1);
    storeConsumption(1, 2);
    storeConsumption(2, 1);
    ASSERT_NE(open(true), nullptr);
    EXPECT_FALSE(screen_->txtLocID->isEnabled());
    EXPECT_EQ(screen_->txtLocID->text(), "1");
    QStringList listed;
    uidriver::pickOnNextLookup("1", &listed);
    uidriver::click(screen_->cmdFindDoc);
    EXPECT_EQ(listed, (QStringList{"1", "2"}));
    EXPECT_EQ(screen_->txtDocNo->text(), "1");
    // The pick only puts the number in the box; leaving the box loads the document, whose location
    // 2 then replaces the 1 shown before.
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(screen_->lines().rowCount(), 1);
    EXPECT_EQ(screen_->txtLocID->text(), "2");
    EXPECT_EQ(prompts().calls().size(), 0u);
}

KESTRIX_BOTH_BACKENDS(ConsumptionScreenTest);

}  // namespace
}  // namespace movements_test
