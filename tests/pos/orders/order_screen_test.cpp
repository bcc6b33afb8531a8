#include "pos/pos_database_test.h"

#include "pos/orders/order_screen.h"
#include "support/builders/inventory_options.h"
#include "support/builders/item.h"
#include "widgets/data_grid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using pos::OrderScreen;

// A location with a cash type that takes no customer and a taxed item
// sold by the pack or the carton of 12.
class OrderScreenTest : public PosDatabaseTest {
protected:
    void SetUp() override
    {
        PosDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertFullSetup();
        testsupport::InventoryOptions().currentLocId(0).withholdingPercent(1).insert(connection());
        insertLocation(3, "Gulberg");
        insertTransactionType("CASH", "Cash sale", 0);
        insertCollectionType(collectionType(3, "CASH", "__-___-____"));
        run("INSERT INTO TXSALE (ClassID, classdesc, TaxPer, AddTaxPer, SLRegNo, RefundableAcc, PayableAcc)"
            " VALUES ('A', 'Sales', 17, 3, '', '', '')");
        testsupport::Item("01-01-01-0001").description("Green Tea").stockUnit("Pack").taxClass("A")
            .barcode("8964000123457").unit("Carton", 12).insert(connection());
    }

    OrderScreen* openOrders(bool editing)
    {
        return qobject_cast<OrderScreen*>(testsupport::openHostedScreen(
            host_, "QvPSORD.ctlOrdH", editing ? "SALES ORDERS EDITING" : "SALES ORDERS", connection(),
            {{"User", "ayesha"}, {"AllowEdit", editing}}));
    }
    static void keyIn(QLineEdit* box, const QString& text)
    {
        click(box);
        press(Qt::Key_A, Qt::ControlModifier);
        type(text);
        press(Qt::Key_Tab);
    }
    static void typeCell(widgets::DataGrid* grid, int col, const QString& text)
    {
        const int row = grid->currentRow() < 0 ? grid->model()->rowCount() - 1 : grid->currentRow();
        ASSERT_TRUE(grid->setCurrentCell(row, col));
        type(text);
        press(Qt::Key_Tab);
    }
    // Enters location 3, the cash type and two cartons at 10 a pack.
    void enterOrder(OrderScreen* screen)
    {
        keyIn(screen->txtLocID, "3");
        keyIn(screen->txtTypeID, "CASH");
        click(screen->chkWHTax);  // the item's own sales tax
        widgets::DataGrid* grid = screen->grdDetail;
        grid->setFocus();
        typeCell(grid, pos::ColItemCode, "8964000123457");
        typeCell(grid, pos::ColUnit, "Carton");
        typeCell(grid, pos::ColQty, "2x");
        typeCell(grid, pos::ColRate, "10");
        ASSERT_TRUE(grid->commitRow());
    }
};

TEST_P(OrderScreenTest, AnOrderEnteredKeyByKeyIsSavedUnderItsNumber)
{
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

TEST_P(OrderScreenTest, AnEditedOrderIsLoadedSavedAndThenWaitsForTheNextLoad)
{
    {
        OrderScreen* screen = openOrders(false);
        ASSERT_NE(screen, nullptr);
        enterOrder(screen);
        prompts().answer(platform::MessageAnswer::Ok);
        click(screen->cmdSave);
        delete host_;
    }
    OrderScreen* screen = openOrders(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    EXPECT_FALSE(screen->cmdTemp->isVisible());
    keyIn(screen->txtLocID, "3");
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
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD WHERE DocNo = 1"), 1);

    prompts().answer(platform::MessageAnswer::Ok);
    keyIn(screen->txtDocNo, "9");
    EXPECT_EQ(prompts().messages().last(), "Document not found.");
}

KESTRIX_BOTH_BACKENDS(OrderScreenTest);

}  // namespace
