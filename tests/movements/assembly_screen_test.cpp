/*
 * Drives the assembly and bill of materials screens through simulated typing, clicks and key
 * presses, then checks the widgets, the recorded prompts and the database rows. A test usually
 * puts in receipts, bills or saved assemblies through the store fixture, opens a screen on the
 * same connection, and works through it in the order a user would: location first, then document
 * or bill, then lines and buttons. Replies to prompts are queued before the click that raises
 * them. The open window is shared through host_, and has to be gone before the connection is torn
 * down or another screen is opened.
 */
#include "assembly_store_fixture.h"

#include "inventory/assembly/assembly_screen.h"
#include "inventory/assembly/bom_screen.h"
#include "support/hosted_screen.h"
#include "support/widget_driver.h"
#include "widgets/cell_value.h"
#include "widgets/code_edit.h"
#include "widgets/data_grid.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace movements_test {
namespace {

using inventory::assembly::AssemblyScreen;
using inventory::assembly::BomScreen;
using platform::MessageAnswer;
using Col = docscreen::DocumentScreen::LineColumn;

class AssemblyScreenTest : public AssemblyStoreTest {
protected:
    // The window goes first because its screen works on the connection that the base class then
    // tears down. In a test that opened nothing, or whose window is already gone, host_ is null
    // and the delete does nothing.
    void TearDown() override
    {
        delete host_;
        AssemblyStoreTest::TearDown();
    }
    // Opens the screen by its program id with the user and edit flag as parameters. A null result
    // means that the hosted widget is not a Screen, so callers assert on it before use.
    template <class Screen>
    Screen* open(bool allowEdit, const QString& user = "ADMIN")
    {
        // Only the assembly screen has a caption that depends on allowEdit; the bill screen goes
        // by one caption in both modes.
        const QString caption = std::is_same_v<Screen, BomScreen> ? QString("BILL OF MATERIALS")
                                : allowEdit                       ? QString("ASSEMBLIES EDITING")
                                                                  : QString("ASSEMBLIES");
        return qobject_cast<Screen*>(testsupport::openHostedScreen(
            host_, Screen::kProgId, caption, connection(), {{"User", user}, {"AllowEdit", allowEdit}}));
    }
    // ASSERT_TRUE can only stand in a function returning void, hence the wrapper. A failure ends
    // this helper but not the calling test, which runs on to its own checks.
    void typeInCell(widgets::DataGrid* grid, int row, int col, const QString& text)
    {
        ASSERT_TRUE(uidriver::typeInCell(grid, row, col, text));
    }
    // The last model row is the blank one where a new line is typed, so it must be asked for again
    // after lines have been added.
    static int newRow(const widgets::DataGrid* grid) { return grid->model()->rowCount() - 1; }
    // A bill of the lamp: two pieces of soap a lamp, a quarter kilo of scrap.
    std::int64_t lampBill()
    {
        // The sign of the quantity separates the two kinds of line: positive ones are consumed,
        // while a negative one comes back as waste. For 10 lamps this gives 2 x 10 = 20 soap used
        // and 0.25 x 10 = 2.5 kilos of scrap produced.
        return savedBill(bill({{kSoap, "", "Pcs", dec("1"), dec("2")}, {kScrap, "", "Kg", dec("1"), dec("-0.25")}}));
    }

    // A QPointer turns null when its window is destroyed, so a test may delete the window halfway
    // and TearDown will not delete it a second time.
    QPointer<widgets::HostWindow> host_;
};

TEST_P(AssemblyScreenTest, AnAssemblyFilledFromABillIsAddedAtCost)
{
    // The only receipt of soap, so its moving average cost is exactly 1.5 and the totals below can
    // be worked out by hand.
    receive(1, kSoap, 100, "1.5");
    const std::int64_t billNo = lampBill();
    AssemblyScreen* screen = open<AssemblyScreen>(false);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->txtDocNo->isEnabled());
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    // ADMIN holds every right.
    EXPECT_TRUE(screen->cmdPrintGLVoucher->isVisible());
    EXPECT_FALSE(screen->cmdPrintGLVoucher->isEnabled());
    EXPECT_EQ(screen->SSTab1->tabText(0), "Produced Items");
    // Leaving the location field looks up its name and the next document number there, which is 1
    // as nothing has been saved yet.
    uidriver::typeAndLeave(screen->txtLocID, "1");
    EXPECT_EQ(screen->txtLocName->text(), "Main Store");
    EXPECT_EQ(screen->txtDocNo->text(), "1");
    uidriver::typeAndLeave(screen->txtBomID, QString::number(billNo));
    uidriver::typeAndLeave(screen->txtBomQty, "10");
    // The refresh turns the bill into lines: the lamp as the main product, the negative scrap line
    // as waste on the produced side, and soap as the only component.
    uidriver::click(screen->cmdBOMRef);
    ASSERT_EQ(screen->produced().rowCount(), 2);
    EXPECT_EQ(screen->produced().line(0).itemId, kLamp);
    EXPECT_TRUE(screen->produced().line(1).waste);
    ASSERT_EQ(screen->components().rowCount(), 1);
    EXPECT_EQ(screen->components().line(0).qty, dec("20"));
    EXPECT_EQ(screen->txtMasterQty->text(), "10.00");
    EXPECT_EQ(screen->txtWasteQty->text(), "2.50");
    EXPECT_EQ(screen->txtTotalQty->text(), "20.00");
    // 20 soap at 1.5 make 30.00. The waste of 2.50 has no share in this, so the 10 lamps carry it
    // all at 30 / 10 = 3 each, as the saved Rate shows.
    EXPECT_EQ(screen->txtTotalCost->text(), "30.00");
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMH WHERE LocID = 1 AND DocNo = 1 AND BomID = ?", {int(billNo)}).toInt(),
              1);
    // TransType 7 marks the main product and 8 the waste, so these queries find one row each.
    EXPECT_EQ(value("SELECT Amount FROM ICASMD WHERE TransType = 7").toDouble(), 30);
    EXPECT_EQ(value("SELECT Rate FROM ICASMD WHERE TransType = 7").toDouble(), 3);
    EXPECT_EQ(value("SELECT Amount FROM ICASMD WHERE TransType = 8").toDouble(), 0);
    // Cleared for the next, which takes the next number.
    EXPECT_EQ(screen->txtDocNo->text(), "2");
    EXPECT_EQ(screen->produced().rowCount(), 0);
    EXPECT_EQ(screen->txtMasterQty->text(), "0.00");
}

// Letters give no usable quantity, so the refresh stops at its message and leaves the grid without
// lines.
TEST_P(AssemblyScreenTest, TheRefreshWantsAQuantity)
{
    const std::int64_t billNo = lampBill();
    AssemblyScreen* screen = open<AssemblyScreen>(false);
    ASSERT_NE(screen, nullptr);
    uidriver::typeAndLeave(screen->txtLocID, "1");
    uidriver::typeAndLeave(screen->txtBomID, QString::number(billNo));
    uidriver::typeAndLeave(screen->txtBomQty, "abc");
    // The reply has to be waiting before the click, since the prompt comes up while the click is
    // being handled.
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen->cmdBOMRef);
    ASSERT_EQ(prompts().calls().size(), 1u);
    EXPECT_EQ(prompts().calls().back().text, "Bill of Material quantity must be entered.");
    EXPECT_EQ(prompts().calls().back().title, "Refresh");
    EXPECT_EQ(screen->produced().rowCount(), 0);
}

TEST_P(AssemblyScreenTest, TypedComponentsGetTheirCostAndQuantityWasteAndSerialTakeDigitsOnly)
{
    receive(1, kSoap, 100, "1.5");
    AssemblyScreen* screen = open<AssemblyScreen>(false);
    ASSERT_NE(screen, nullptr);
    uidriver::typeAndLeave(screen->txtLocID, "1");
    screen->SSTab1->setCurrentIndex(1);
    widgets::DataGrid* grid = screen->grdDetail;
    // The short code is swapped for the item code when Tab leaves the cell, and the unit and cost
    // are filled in the same step.
    typeInCell(grid, newRow(grid), Col::ItemCode, "8901");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(widgets::cellText(grid->value(Col::ItemCode)), kSoap);
    EXPECT_EQ(widgets::cellText(grid->value(Col::Unit)), "Pcs");
    EXPECT_EQ(widgets::cellText(grid->value(inventory::assembly::Cost)), "1.5");
    ASSERT_TRUE(grid->setCurrentCell(grid->currentRow(), Col::Quantity));
    // The x is dropped as it is typed, which leaves 12.
    uidriver::type("1x2");
    ASSERT_TRUE(grid->setCurrentCell(grid->currentRow(), inventory::assembly::SerialNo));
    // The serial cell lets through the characters of a number, the minus and the point included:
    // S, N, the space and A fall out and -7.1 stays.
    uidriver::type("SN-7.1 A");
    // Moving down leaves the row, so the typed line is complete before components() and the total
    // are read: 12 x 1.5 = 18.00.
    uidriver::press(Qt::Key_Down);
    ASSERT_EQ(screen->components().rowCount(), 1);
    EXPECT_EQ(screen->components().line(0).qty, dec("12"));
    EXPECT_EQ(screen->components().line(0).serialNo, "-7.1");
    EXPECT_EQ(screen->txtTotalCost->text(), "18.00");
    // Leaving the location unchanged keeps the lines.
    uidriver::typeAndLeave(screen->txtLocID, "1");
    EXPECT_EQ(screen->components().rowCount(), 1);
}

TEST_P(AssemblyScreenTest, AClickTicksAProducedLineAsWasteAndSpaceDoesNot)
{
    AssemblyScreen* screen = open<AssemblyScreen>(false);
    ASSERT_NE(screen, nullptr);
    uidriver::typeAndLeave(screen->txtLocID, "1");
    widgets::DataGrid* grid = screen->grdMaster;
    typeInCell(grid, newRow(grid), Col::ItemCode, kScrap);
    uidriver::press(Qt::Key_Tab);
    ASSERT_TRUE(grid->setCurrentCell(grid->currentRow(), Col::Quantity));
    uidriver::type("2");
    ASSERT_TRUE(grid->setCurrentCell(grid->currentRow(), inventory::assembly::WasteItem));
    // Space is tried first, while the cell is still unticked, so a toggle by keyboard would show
    // at once in the next check.
    uidriver::press(Qt::Key_Space);
    EXPECT_FALSE(grid->value(inventory::assembly::WasteItem).toBool());
    const QModelIndex waste = grid->model()->index(grid->currentRow(), inventory::assembly::WasteItem);
    // visualRect gives viewport coordinates, so the click is sent to the viewport and not to the
    // grid widget itself.
    uidriver::click(grid->viewport(), Qt::LeftButton, grid->visualRect(waste).center());
    uidriver::press(Qt::Key_Down);
    ASSERT_EQ(screen->produced().rowCount(), 1);
    EXPECT_TRUE(screen->produced().line(0).waste);
    // Once ticked, the quantity of 2 counts as waste alone and adds nothing to the main quantity.
    EXPECT_EQ(screen->txtWasteQty->text(), "2.00");
    EXPECT_EQ(screen->txtMasterQty->text(), "0.00");
}

TEST_P(AssemblyScreenTest, EditingLoadsSavesAndDeletesWithTheVoucher)
{
    receive(1, kSoap, 100, "2");
    // Three soap at 2 cost 6, the same amount as the voucher line inserted below.
    saved(document(1, {line(kSoap, "Pcs", "1", "3")},
                   {line(kLamp, "Pcs", "1", "1"), line(kScrap, "Kg", "1", "1", true)}));
    // The voucher id is larger than a signed 32-bit integer can hold, so the link has to be
    // carried as 64 bits all the way from load to delete.
    run("INSERT INTO GLTRH (DetID, BookID, DocNo, DocMonth, DocDate, Posted) VALUES (3000000001, 'AS', 1, 3, ?, 1)",
        {kMarch5});
    run("INSERT INTO GLTRD (DetailID, DetID, AccountID, Amount) VALUES (3000000001, 3000000001, '01-001-0001', 6)");
    run("UPDATE ICASMH SET LinkDetID = 3000000001, Posted = 1");
    // CLERK sees the voucher button only through this grant; ADMIN needs none.
    grantRight("CLERK", AssemblyScreen::kVoucherRight);
    AssemblyScreen* screen = open<AssemblyScreen>(true, "CLERK");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->cmdPrintGLVoucher->isVisible());
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    // An assembly is identified by location and number together, so the location must be in place
    // before leaving the number field triggers the load. Save stays disabled until then.
    uidriver::typeAndLeave(screen->txtLocID, "1");
    uidriver::typeAndLeave(screen->txtDocNo, "1");
    EXPECT_EQ(screen->components().rowCount(), 1);
    EXPECT_EQ(screen->produced().rowCount(), 2);
    EXPECT_EQ(screen->txtMasterQty->text(), "1.00");
    EXPECT_EQ(screen->txtWasteQty->text(), "1.00");
    EXPECT_TRUE(screen->cmdPrintGLVoucher->isEnabled());
    EXPECT_TRUE(screen->cmdSave->isEnabled());
    uidriver::typeAndLeave(screen->txtNarration, "Again");
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(value("SELECT Narration FROM ICASMH").toString(), "Again");
    // Saving an edit takes the assembly back to unposted, although it was loaded as posted.
    EXPECT_EQ(value("SELECT Posted FROM ICASMH").toInt(), 0);
    // The document is called up again after the save, so that the delete has a loaded assembly to
    // work on.
    uidriver::typeAndLeave(screen->txtDocNo, "1");
    prompts().answer(MessageAnswer::Yes);
    uidriver::click(screen->cmdDelete);
    EXPECT_EQ(prompts().calls().back().text, "Are you sure you want to delete?");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMH").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 0);
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
}

TEST_P(AssemblyScreenTest, DeletingADocumentGoneMeanwhileResetsTheFormWithoutAWord)
{
    receive(1, kSoap, 100, "2");
    saved(document(1, {line(kSoap, "Pcs", "1", "3")}, {line(kLamp, "Pcs", "1", "1")}));
    AssemblyScreen* screen = open<AssemblyScreen>(true);
    ASSERT_NE(screen, nullptr);
    uidriver::typeAndLeave(screen->txtLocID, "1");
    uidriver::typeAndLeave(screen->txtDocNo, "1");
    ASSERT_EQ(screen->components().rowCount(), 1);
    // The rows vanish behind the screen's back, between its load and its delete. The store answers
    // such a delete with "Document not found.", but the screen shows the user nothing beyond the
    // confirmation and just clears itself.
    run("DELETE FROM ICASMD");
    run("DELETE FROM ICASMH");
    prompts().answer(MessageAnswer::Yes);
    uidriver::click(screen->cmdDelete);
    EXPECT_EQ(prompts().messages(), QStringList{"Are you sure you want to delete?"});
    EXPECT_EQ(screen->components().rowCount(), 0);
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    EXPECT_EQ(screen->txtDocNo->text(), "1");
}

TEST_P(AssemblyScreenTest, PrintVoucherShowsOnlyWithTheRight)
{
    AssemblyScreen* screen = open<AssemblyScreen>(true, "CLERK");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->cmdPrintGLVoucher->isVisible());
    // The right's key is in the catalogue for the administrators to grant.
    delete host_;
    // Only the opening matters here, so the returned screen is not kept. The key must be in
    // Objects exactly once even though two screens have been opened by now.
    open<AssemblyScreen>(true, "ADMIN");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Objects WHERE ObjSName = 'ICRECVCH'").toInt(), 1);
}

TEST_P(AssemblyScreenTest, OnlyAdminChangesQuantitiesInEditingMode)
{
    // The user name is compared with its case: "admin" in small letters is treated as an ordinary
    // user and gets a read-only quantity column.
    AssemblyScreen* clerk = open<AssemblyScreen>(true, "admin");
    ASSERT_NE(clerk, nullptr);
    EXPECT_FALSE(clerk->grdMaster->model()->flags(clerk->grdMaster->model()->index(0, Col::Quantity)) &
                 Qt::ItemIsEditable);
    delete host_;
    AssemblyScreen* admin = open<AssemblyScreen>(true, "ADMIN");
    ASSERT_NE(admin, nullptr);
    EXPECT_TRUE(admin->grdMaster->model()->flags(admin->grdMaster->model()->index(0, Col::Quantity)) &
                Qt::ItemIsEditable);
}

TEST_P(AssemblyScreenTest, ABillLineTypedByBarcodeIsAddedWithItsItemCode)
{
    BomScreen* screen = open<BomScreen>(false);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->txtDocNo->isEnabled());
    EXPECT_EQ(screen->txtDocNo->text(), "1");
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    screen->txtItemID->setFocus();
    // Selecting everything makes the typed digits replace whatever the field holds.
    screen->txtItemID->selectAll();
    // These are the digits of 02-01-01-0001 without dashes. The field turns them into the item
    // code as soon as they are complete, while it still has the focus; description and unit are
    // checked after Tab.
    uidriver::type("0201010001");
    EXPECT_EQ(screen->txtItemID->text(), kLamp);
    EXPECT_TRUE(screen->txtItemID->hasFocus());
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(prompts().calls().size(), 0u);
    EXPECT_EQ(screen->txtDesc->text(), "Lamp");
    EXPECT_EQ(screen->txtUnit->text(), "Pcs");
    widgets::DataGrid* grid = screen->grdDetail;
    typeInCell(grid, newRow(grid), Col::ItemCode, "8901");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(widgets::cellText(grid->value(Col::ItemCode)), kSoap);
    // Changing the unit to cartons must bring its conversion of 12 pieces, which is saved with the
    // line as Conver.
    typeInCell(grid, grid->currentRow(), Col::Unit, "Ctn");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(widgets::cellText(grid->value(Col::Conversion)), "12");
    ASSERT_TRUE(grid->setCurrentCell(grid->currentRow(), Col::Quantity));
    // The letter is dropped but the minus stays, because a bill needs negative quantities for its
    // waste lines.
    uidriver::type("-a3");
    uidriver::press(Qt::Key_Down);
    ASSERT_EQ(screen->lines().rowCount(), 1);
    EXPECT_EQ(screen->lines().line(0).qty, dec("-3"));
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(value("SELECT ItemID FROM ICBOMH WHERE BomID = 1").toString(), kLamp);
    EXPECT_EQ(value("SELECT ItemID FROM ICBOMD WHERE BomID = 1").toString(), kSoap);
    EXPECT_EQ(value("SELECT Conver FROM ICBOMD WHERE BomID = 1").toDouble(), 12);
    EXPECT_EQ(screen->txtDocNo->text(), "2");
    EXPECT_EQ(screen->lines().rowCount(), 0);
}

TEST_P(AssemblyScreenTest, ABillInUseIsKeptWhenDeleted)
{
    const std::int64_t billNo = lampBill();
    // No soap is received in this test, so the assembly below can be saved only under rules that
    // let stock go negative.
    reopen({false, true});
    auto made = document(1, {line(kSoap, "Pcs", "1", "1")}, {line(kLamp, "Pcs", "1", "1")});
    made.header.bomId = billNo;
    saved(made);
    BomScreen* screen = open<BomScreen>(true);
    ASSERT_NE(screen, nullptr);
    uidriver::typeAndLeave(screen->txtDocNo, QString::number(billNo));
    EXPECT_EQ(screen->lines().rowCount(), 2);
    EXPECT_EQ(screen->txtDesc->text(), "Lamp");
    // Two prompts follow each other, so the replies are queued in that order: Yes to the
    // confirmation, then Ok to the refusal.
    prompts().answer(MessageAnswer::Yes);
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen->cmdDelete);
    EXPECT_EQ(prompts().calls().back().text, "Bill of Material 1 can not be deleted: it is used by assemblies.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICBOMH").toInt(), 1);
}

// TEST_P bodies run only through an instantiation, which this line supplies for the suite.
KESTRIX_BOTH_BACKENDS(AssemblyScreenTest);

}  // namespace
}  // namespace movements_test
