/*
 * Works the sales order screen by keyboard and mouse and checks its widgets as well as the PSOrdH
 * and PSOrdD rows it saves. SetUp stores a location, a cash type and an item, openOrders hosts the
 * screen for entry or for editing, and enterOrder types a standard order. The location comes
 * first, then the type, then the grid, where a line is finished once commitRow accepts it. After a
 * save the entry screen moves on to the next number, while the editing screen keeps its number and
 * waits for another load.
 */
#include "pos/pos_database_test.h"
#include "pos/screen_keys.h"

#include "pos/orders/order_screen.h"
#include "support/builders/inventory_options.h"
#include "support/builders/item.h"
#include "support/lookup_pick.h"
#include "widgets/data_grid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using pos::OrderScreen;

// A location with a cash type that takes no customer and a taxed item
// sold by the pack or the carton of 12.
class OrderScreenTest : public PosDatabaseTest {
protected:
    void SetUp() override
    {
        PosDatabaseTest::SetUp();
        // The base SetUp may have skipped or failed, and its return does not end this function, so
        // the inserts are held back here.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertFullSetup();
        // Withholding is 1 percent and the item's sales tax 17, so the tax percent of a line shows
        // which of the two was used.
        testsupport::InventoryOptions().currentLocId(0).withholdingPercent(1).insert(connection());
        insertLocation(3, "Gulberg");
        insertTransactionType("CASH", "Cash sale", 0);
        // The account is a blank mask, so the type names no customer account and the customer box
        // is disabled under it.
        insertCollectionType(collectionType(3, "CASH", "__-___-____"));
        run("INSERT INTO TXSALE (ClassID, classdesc, TaxPer, AddTaxPer, SLRegNo, RefundableAcc, PayableAcc)"
            " VALUES ('A', 'Sales', 17, 3, '', '', '')");
        // A Carton holds 12 of the stock unit, so a quantity in cartons is multiplied by 12 on its
        // way to the amount.
        testsupport::Item("01-01-01-0001").description("Green Tea").stockUnit("Pack").taxClass("A")
            .barcode("8964000123457").unit("Carton", 12).insert(connection());
    }

    OrderScreen* openOrders(bool editing)
    {
        // The cast gives null when the hosted control is not an OrderScreen, which is why the
        // tests check the pointer before using it.
        return qobject_cast<OrderScreen*>(testsupport::openHostedScreen(
            host_, "QvPSORD.ctlOrdH", editing ? "SALES ORDERS EDITING" : "SALES ORDERS", connection(),
            {{"User", "ayesha"}, {"AllowEdit", editing}}));
    }
    // Enters location 3, the cash type and two cartons at 10 a pack.
    void enterOrder(OrderScreen* screen)
    {
        keyIn(screen->txtLocID, "3");
        keyIn(screen->txtTypeID, "CASH");
        click(screen->chkWHTax);  // the item's own sales tax
        widgets::DataGrid* grid = screen->grdDetail;
        grid->setFocus();
        // The barcode is typed, and the grid then shows the item code 01-01-01-0001 in its place.
        typeCell(grid, pos::ColItemCode, "8964000123457");
        typeCell(grid, pos::ColUnit, "Carton");
        // The letter does not count: 2x is taken as 2.
        typeCell(grid, pos::ColQty, "2x");
        typeCell(grid, pos::ColRate, "10");
        // A failed ASSERT leaves just this helper; the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(grid->commitRow());
    }
};

TEST_P(OrderScreenTest, AnOrderEnteredKeyByKeyIsSavedUnderItsNumber)
{
    // With 41 as the highest number at the location the new order becomes 42, and 43 is offered
    // once it is saved.
    run("INSERT INTO PSOrdH (LocID, DocNo) VALUES (3, 41)");
    OrderScreen* screen = openOrders(false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    EXPECT_EQ(screen->txtDocNo->text(), "0");
    enterOrder(screen);
    EXPECT_EQ(screen->txtLocName->text(), "Gulberg");
    EXPECT_EQ(screen->txtDocNo->text(), "42");
    EXPECT_FALSE(screen->txtCustID->isEnabled());
    widgets::DataGrid* grid = screen->grdDetail;
    EXPECT_EQ(grid->model()->index(0, pos::ColItemCode).data().toString(), "01-01-01-0001");
    // 2 cartons × 12 × 10 = 240.00, 17 percent of it is 40.80, and the two make 280.80. The
    // additional 3 percent from TXSALE is not part of it, or the tax would be 48.00.
    EXPECT_EQ(screen->txtTotalQty->text(), "2.00");
    EXPECT_EQ(screen->txtTotalAmt->text(), "240.00");
    EXPECT_EQ(screen->txtInclTax->text(), "40.80");
    EXPECT_EQ(screen->txtBillAmt->text(), "280.80");

    prompts().answer(platform::MessageAnswer::Ok);
    click(screen->cmdSave);
    EXPECT_EQ(prompts().messages().join("|").toStdString(), "Document No. 42 has successfully saved.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD WHERE LocID = 3 AND DocNo = 42 AND Unit = 'Carton'"
                    " AND Conver = 12 AND Qty = 2 AND Amount = 240"),
              1);
    EXPECT_EQ(value("SELECT totamt FROM PSOrdH WHERE DocNo = 42").toString().toDouble(), 280.8);
    EXPECT_EQ(screen->txtDocNo->text(), "43");
    EXPECT_EQ(screen->txtTotalAmt->text(), "0.00");
    EXPECT_TRUE(screen->cmdSave->isEnabled());
}

// A line refused for its rate stays in edit while "Calculate Discount" on
// the other tab recomputes every line, and is kept once it is right.
TEST_P(OrderScreenTest, ARecomputeKeepsTheLineInEdit)
{
    OrderScreen* screen = openOrders(false);
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "3");
    keyIn(screen->txtTypeID, "CASH");
    widgets::DataGrid* grid = screen->grdDetail;
    grid->setFocus();
    typeCell(grid, pos::ColItemCode, "8964000123457");
    typeCell(grid, pos::ColQty, "2");
    // The answer is queued now because refusing the negative rate brings up a message.
    prompts().answer(platform::MessageAnswer::Ok);
    typeCell(grid, pos::ColRate, "-1");
    EXPECT_FALSE(grid->commitRow());
    EXPECT_EQ(prompts().messages(), QStringList{"Invalid Input. Rate can not be less than zero."});
    // Changing the tab takes the user away from the grid, and the click then recomputes the order.
    // Neither may drop the row in edit, put another in its place or reset the refused -1.
    screen->SSTab1->setCurrentIndex(1);
    click(screen->chkDisc);
    EXPECT_TRUE(screen->chkDisc->isChecked());
    screen->SSTab1->setCurrentIndex(0);
    // The row being typed is the last one in the model.
    const int typed = grid->model()->rowCount() - 1;
    EXPECT_EQ(grid->currentRow(), typed);
    EXPECT_EQ(grid->model()->index(typed, pos::ColItemCode).data().toString(), "01-01-01-0001");
    EXPECT_EQ(grid->model()->index(typed, pos::ColRate).data().toString(), "-1");
    grid->setFocus();
    typeCell(grid, pos::ColRate, "10");
    ASSERT_TRUE(grid->commitRow());
    EXPECT_EQ(screen->txtTotalQty->text(), "2.00");
    // No unit was typed, so the line is in the stock unit: 2 × 10 = 20.00, where cartons would
    // give 240.00.
    EXPECT_EQ(screen->txtTotalAmt->text(), "20.00");
}

TEST_P(OrderScreenTest, AnEditedOrderIsLoadedSavedAndThenWaitsForTheNextLoad)
{
    {
        OrderScreen* screen = openOrders(false);
        ASSERT_NE(screen, nullptr);
        enterOrder(screen);
        prompts().answer(platform::MessageAnswer::Ok);
        click(screen->cmdSave);
        // The first screen is done with before the editing one is opened. The block ends here, so
        // its pointer can't be used afterwards.
        delete host_;
    }
    OrderScreen* screen = openOrders(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
    // Nothing is loaded yet, so there is nothing to save; the entry screen has its button enabled
    // even after a save.
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    EXPECT_FALSE(screen->cmdTemp->isVisible());
    keyIn(screen->txtLocID, "3");
    // The location had no orders before, so the one just saved is number 1. Leaving the number box
    // loads it.
    keyIn(screen->txtDocNo, "1");
    EXPECT_EQ(screen->txtTypeID->text(), "CASH");
    EXPECT_EQ(screen->txtTotalAmt->text(), "240.00");
    EXPECT_TRUE(screen->cmdSave->isEnabled());
    EXPECT_TRUE(screen->cmdDelete->isEnabled());
    prompts().answer(platform::MessageAnswer::Ok);
    click(screen->cmdSave);
    EXPECT_EQ(prompts().messages().last(), "Document No. 1 has successfully saved.");
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    EXPECT_EQ(screen->txtDocNo->text(), "1");
    // Still one line: a second save replaces the lines of the order and does not add to them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD WHERE DocNo = 1"), 1);

    prompts().answer(platform::MessageAnswer::Ok);
    keyIn(screen->txtDocNo, "9");
    EXPECT_EQ(prompts().messages().last(), "Document not found.");
}

TEST_P(OrderScreenTest, TheOrderLookupListsTheOrdersOfEveryLocation)
{
    insertLocation(4, "Model Town");
    run("INSERT INTO PSOrdH (LocID, DocNo) VALUES (3, 41), (4, 90)");
    OrderScreen* screen = openOrders(true);
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "3");
    QStringList locations;
    // Set up before the click that opens the lookup; the list receives the locations it shows.
    // Location 3 is entered on the screen, yet the order of location 4 must be listed too.
    uidriver::pickOnNextLookup({}, &locations);
    click(screen->cmdFindDoc);
    // Sorted because the order of the listing is not part of the check.
    locations.sort();
    EXPECT_EQ(locations, (QStringList{"3", "4"}));
    EXPECT_TRUE(screen->txtDocNo->hasFocus());
}

TEST_P(OrderScreenTest, AnOrderFillsFromAnEarlierOrderOrFromAPriceList)
{
    run("INSERT INTO ICPRC (PriceList) VALUES ('PL1')");
    // The price of 55 and the promotion of 2 differ from the 10 typed into the earlier order, so a
    // filled line tells where it came from.
    run("INSERT INTO ICPRIC (PriceList, ItemID, Price, Promo, Disc) VALUES ('PL1', '01-01-01-0001', 55, 2, 0)");
    OrderScreen* screen = openOrders(false);
    ASSERT_NE(screen, nullptr);
    enterOrder(screen);
    prompts().answer(platform::MessageAnswer::Ok);
    click(screen->cmdSave);
    widgets::DataGrid* grid = screen->grdDetail;
    grid->setFocus();
    typeCell(grid, pos::ColItemCode, "01-01-01-0001");
    // A quantity of 7 occurs nowhere else in this test, so it shows whether a fill has touched the
    // line.
    typeCell(grid, pos::ColQty, "7");
    ASSERT_TRUE(grid->commitRow());
    const auto shownQty = [&] { return grid->model()->index(0, pos::ColQty).data().toString(); };

    // No order 9 here: nothing is said and the lines stay as they are.
    keyIn(screen->txtTempDocNo, "9");
    // With this checked a fill brings the lines over with a quantity of 0, hence the total of 0.00
    // further down.
    click(screen->chkNoQty);
    const auto told = prompts().messages().size();
    click(screen->cmdTemp);
    EXPECT_EQ(prompts().messages().size(), told);
    EXPECT_EQ(shownQty(), "7");

    keyIn(screen->txtTempDocNo, "1");
    click(screen->cmdTemp);
    EXPECT_EQ(grid->model()->index(0, pos::ColUnit).data().toString(), "Carton");
    EXPECT_EQ(shownQty(), "0");
    EXPECT_EQ(screen->txtTotalAmt->text(), "0.00");
    // The fill copies the lines but not the number: this order stays 2 and does not become 1.
    EXPECT_EQ(screen->txtDocNo->text(), "2");

    // The earlier order's number is emptied first, so that the next fill comes from the price
    // list.
    click(screen->txtTempDocNo);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    // The blanks are cut off and the name is put in upper case, so it matches the stored PL1.
    keyIn(screen->txtPriceList, " pl1 ");
    EXPECT_EQ(screen->txtPriceList->text(), "PL1");
    click(screen->chkWHTax);  // the withholding percent stands in for the main tax
    click(screen->cmdTemp);
    ASSERT_EQ(grid->model()->rowCount(), 2);  // the item and the new row
    EXPECT_EQ(grid->model()->index(0, pos::ColRate).data().toString(), "55");
    EXPECT_EQ(grid->model()->index(0, pos::ColPromoRate).data().toString(), "2");
    // The withholding percent of 1 replaces the item's 17 both in the line's tax percent and in
    // its first tax rate.
    EXPECT_EQ(grid->model()->index(0, pos::ColTaxPercent).data().toString(), "1");
    EXPECT_EQ(grid->model()->index(0, pos::ColTaxRate1).data().toString(), "1");
    EXPECT_EQ(shownQty(), "0");
}

TEST_P(OrderScreenTest, TheHeaderChecksDecideTheCustomerAndTheColumns)
{
    insertLocation(12, "Twelve");
    insertTransactionType("HIRE", "Hire purchase", 0);
    insertAccount("20-100-0003", true);
    insertAccount("20-200-0001", true);
    insertCollectionType(collectionType(3, "HIRE", "20-100-0003", "20-200-0001"));
    OrderScreen* screen = openOrders(false);
    ASSERT_NE(screen, nullptr);
    // The leading digits count: 12abc is taken as location 12.
    keyIn(screen->txtLocID, "12abc");
    EXPECT_EQ(screen->txtLocName->text(), "Twelve");
    prompts().answer(platform::MessageAnswer::Ok);
    // CASH has a collection type at location 3 but not at 12, so it is refused here and the focus
    // stays in the box.
    keyIn(screen->txtTypeID, "CASH");
    EXPECT_EQ(prompts().messages().last(), "Transaction type must exist in collection types setup for [12] location.");
    EXPECT_TRUE(screen->txtTypeID->hasFocus());
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);

    keyIn(screen->txtLocID, "3");
    // HIRE has customer accounts, so the customer box opens and the hire amount column appears.
    // Going back to CASH undoes both and sets the customer to 0.
    keyIn(screen->txtTypeID, "HIRE");
    EXPECT_TRUE(screen->txtCustID->isEnabled());
    EXPECT_FALSE(screen->grdDetail->isColumnHidden(pos::ColHireAmount));
    keyIn(screen->txtTypeID, "CASH");
    EXPECT_FALSE(screen->txtCustID->isEnabled());
    EXPECT_EQ(screen->txtCustID->text(), "0");
    EXPECT_TRUE(screen->grdDetail->isColumnHidden(pos::ColHireAmount));

    EXPECT_TRUE(screen->grdDetail->isColumnHidden(pos::ColTaxRate1));
    screen->SSTab1->setCurrentIndex(1);
    click(screen->chkShowTaxCols);
    EXPECT_FALSE(screen->grdDetail->isColumnHidden(pos::ColTaxRate1));
    // The fifth column counted from the first tax account is checked as well, so showing the first
    // tax alone would not pass.
    EXPECT_FALSE(screen->grdDetail->isColumnHidden(pos::ColTaxAccount1 + 4));
}

KESTRIX_BOTH_BACKENDS(OrderScreenTest);

}  // namespace
