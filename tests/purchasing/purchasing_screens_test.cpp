/*
 * Drives the order and requisition screens by keystrokes and clicks in a hosted window, then
 * checks the fields, the messages and the rows stored. A test opens a screen through open(), which
 * also points grid_ at its line grid, and the cell helpers work on that grid. Answers to message
 * boxes are queued before the step that raises them, and the texts shown are compared afterwards
 * as one running list. Stored figures are read back with SQL, so that a save is checked apart from
 * what the screen displays.
 */
#include "purchasing_fixture.h"

#include "purchasing/orders/order_screen.h"
#include "purchasing/requisitions/requisition_screen.h"
#include "support/hosted_screen.h"
#include "support/widget_driver.h"
#include "widgets/cell_value.h"
#include "widgets/code_edit.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/optional_date_picker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace purchasing_test {
namespace {

using platform::MessageAnswer;
using purchasing::orders::OrderScreen;
using purchasing::requisitions::RequisitionScreen;
using Col = docscreen::DocumentScreen::LineColumn;

class PurchasingScreenTest : public PurchasingTest {
protected:
    void TearDown() override
    {
        // The screen was opened over connection(), so its window goes before the base is torn
        // down. Deleting a null host_, as after a test that opened nothing, has no effect.
        delete host_;
        PurchasingTest::TearDown();
    }
    // AllowEdit false is used for a new document, true for one loaded by typing its number. The
    // result is null when the hosted object is not a Screen, and grid_ is then null as well, so
    // callers assert on the result before they type.
    template <class Screen>
    Screen* open(bool allowEdit, const QString& caption)
    {
        auto* screen = qobject_cast<Screen*>(testsupport::openHostedScreen(
            host_, Screen::kProgId, caption, connection(), {{"User", "ALI"}, {"AllowEdit", allowEdit}}));
        grid_ = screen ? screen->grdDetail : nullptr;
        return screen;
    }
    // The last row of the grid's model is the one a new line is typed on. It is not counted in the
    // screen's lines() until the line is complete and left, so the two row counts differ while a
    // line is in edit.
    int newRow() const { return grid_->model()->rowCount() - 1; }
    // A failed ASSERT returns from this helper alone: the test is marked as failed but carries on
    // with its next statement.
    void typeInCell(int row, int col, const QString& text) { ASSERT_TRUE(uidriver::typeInCell(grid_, row, col, text)); }
    // Reads from the current row, so a test that has moved to another line gets that line's cell.
    QString cell(int col) const { return widgets::cellText(grid_->value(col)); }
    // Moves to a cell of the line in edit and types over it.
    void retype(int col, const QString& text)
    {
        // The cell has to be current before text goes into it. The Tab at the end leaves the cell,
        // and that is when the screen checks the entry and fills in the cells that depend on it.
        ASSERT_TRUE(grid_->setCurrentCell(grid_->currentRow(), col));
        typeInCell(grid_->currentRow(), col, text);
        uidriver::press(Qt::Key_Tab);
    }

    // A plain pointer into the open screen, good only while that window lives; open() sets it
    // anew.
    widgets::DataGrid* grid_ = nullptr;
    // Turns null by itself when the window is destroyed, so a test may delete the window early and
    // TearDown can still delete it unconditionally.
    QPointer<widgets::HostWindow> host_;
};

// Follows one order from the empty screen to the stored rows. The order of entry matters: the
// supplier comes before the item, and the unit, quantity and rate are typed before the line is
// left, because leaving an incomplete line is refused.
TEST_P(PurchasingScreenTest, AnOrderTypedThroughTheScreenIsPricedTaxedAndStored)
{
    OrderScreen* screen = open<OrderScreen>(false, "Purchase Orders");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(host_->windowTitle(), "Purchase Orders");
    // Nothing is stored yet, so the first number offered is 1.
    EXPECT_EQ(screen->txtDocNo->text(), "1");
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    EXPECT_TRUE(screen->chkInclTax->isChecked());
    EXPECT_TRUE(screen->cmdPORef->isEnabled());
    uidriver::typeAndLeave(screen->txtLocID, "1");
    // The account is typed as bare digits; the field's mask supplies the dashes of 02-001-0001.
    uidriver::typeAndLeave(screen->txtAccountID, "020010001");
    EXPECT_EQ(screen->txtAccName->text(), "Creditors");
    uidriver::typeAndLeave(screen->txtSubAccID, "1");
    EXPECT_EQ(screen->txtSubAccName->text(), "Acme Traders");
    EXPECT_TRUE(screen->chkReg->isChecked());

    // The barcode finds the soap; the line is not complete yet.
    prompts().answer(MessageAnswer::Ok);
    typeInCell(newRow(), Col::ItemCode, "8901");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages(), QStringList{"Quantity can not be blank."});
    EXPECT_EQ(cell(Col::ItemCode), kSoap);
    // The item's two rates, 10 and 5, are shown as one total.
    EXPECT_EQ(cell(purchasing::orders::TaxPer), "15");
    retype(Col::Unit, "Ctn");
    EXPECT_EQ(cell(Col::Conversion), "12");
    // Letters are dropped from a quantity, leaving 10.
    retype(Col::Quantity, "10abc");
    EXPECT_EQ(cell(Col::Quantity), "10");
    retype(purchasing::orders::Rate, "2.5");
    // The rate is per stock unit, so the conversion counts: 10 cartons x 12 pieces x 2.5 = 300. At
    // 15 % the tax is 45, and the bill comes to 345.
    EXPECT_EQ(cell(purchasing::orders::Amount), "300");
    EXPECT_EQ(cell(purchasing::orders::TaxAmount), "45");
    // Moving down leaves the finished line, which is what adds it to lines() and to the totals.
    uidriver::press(Qt::Key_Down);
    EXPECT_EQ(screen->lines().rowCount(), 1);
    EXPECT_EQ(screen->txtTotalQty->text(), "10.00");
    EXPECT_EQ(screen->txtTotalAmt->text(), "300.00");
    EXPECT_EQ(screen->txtInclTax->text(), "45.00");
    EXPECT_EQ(screen->txtBillAmt->text(), "345.00");
    // Every total has room for a figure in the millions.
    for (const QLineEdit* total : {screen->txtTotalQty, screen->txtTotalAmt, screen->txtInclTax, screen->txtBillAmt})
        EXPECT_GT(total->width(), total->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999.00")))
            << total->objectName().toStdString();
    // Enabled on the empty screen, the requisition button goes off once the order has a line of
    // its own.
    EXPECT_FALSE(screen->cmdPORef->isEnabled());

    // No order loaded and no requisition pulled: "Calculate Tax" changes
    // only the box, and a line takes it at its next change.
    uidriver::click(screen->chkInclTax);
    EXPECT_FALSE(screen->chkInclTax->isChecked());
    // linesReady() is false for lines typed on a new order and true for those loaded or pulled
    // from a requisition, as later tests show. Here it goes with the tax staying at 45.00 while
    // the box is switched off and on.
    EXPECT_FALSE(screen->linesReady());
    EXPECT_EQ(screen->txtInclTax->text(), "45.00");
    uidriver::click(screen->chkInclTax);
    EXPECT_EQ(screen->txtInclTax->text(), "45.00");

    uidriver::click(screen->cmdSave);
    // The header keeps the tax total, 45, and an arrival date left blank is stored as NULL.
    EXPECT_EQ(value("SELECT COUNT(*) FROM POH WHERE DocNo = 1 AND LocID = 1 AND SubAccID = 1 AND InclTax = 45"
                    " AND arrivalDate IS NULL")
                  .toInt(),
              1);
    EXPECT_EQ(value("SELECT Amount FROM POD").toDouble(), 300);
    // The first tax alone: 10 % of 300. The second rate accounts for the other 15 of the 45.
    EXPECT_EQ(value("SELECT TaxAmt1 FROM POD").toDouble(), 30);
    // After the save the screen is empty again and offers the next number; the account field shows
    // its bare mask.
    EXPECT_EQ(screen->txtDocNo->text(), "2");
    EXPECT_EQ(screen->lines().rowCount(), 0);
    EXPECT_EQ(screen->txtAccountID->text(), "__-___-____");
    // Still the one message about the quantity, so the save itself had nothing to say.
    EXPECT_EQ(prompts().messages().size(), 1);
}

// A line refused for its blank quantity stays in edit while "Calculate
// Tax" recomputes every line, and is stored once it is complete.
TEST_P(PurchasingScreenTest, ARecomputeKeepsTheLineInEdit)
{
    OrderScreen* screen = open<OrderScreen>(false, "Purchase Orders");
    ASSERT_NE(screen, nullptr);
    uidriver::typeAndLeave(screen->txtLocID, "1");
    uidriver::typeAndLeave(screen->txtAccountID, "020010001");
    uidriver::typeAndLeave(screen->txtSubAccID, "1");
    // One answer more than the two refusals expected. A third message would find its answer and
    // then show up as a difference in the list below.
    for (int refused = 0; refused < 3; ++refused)
        prompts().answer(MessageAnswer::Ok);
    typeInCell(newRow(), Col::ItemCode, "8901");
    uidriver::press(Qt::Key_Tab);
    uidriver::click(screen->chkInclTax);
    EXPECT_FALSE(screen->chkInclTax->isChecked());
    // Refused at the Tab and once on leaving the grid.
    EXPECT_EQ(prompts().messages(), QStringList(2, "Quantity can not be blank."));
    // The refused line is not part of the order, yet its row is still current and keeps the item
    // found.
    EXPECT_EQ(screen->lines().rowCount(), 0);
    EXPECT_EQ(grid_->currentRow(), newRow());
    EXPECT_EQ(cell(Col::ItemCode), kSoap);
    // The click left the focus on the check box, so it goes back to the grid before typing
    // resumes.
    grid_->setFocus();
    retype(Col::Quantity, "4");
    uidriver::press(Qt::Key_Down);
    ASSERT_EQ(screen->lines().rowCount(), 1);
    // The item code was not typed a second time: it comes from the line that stayed in edit
    // through the click.
    EXPECT_EQ(screen->lines().line(0).itemId, kSoap);
    EXPECT_EQ(screen->txtTotalQty->text(), "4.00");
}

// Clicks on "Calculate Tax" after a line was refused for its blank
// quantity: the line stays in edit as typed.
TEST_P(PurchasingScreenTest, ClicksOnCalculateTaxRefuseAnIncompleteLineOnce)
{
    OrderScreen* screen = open<OrderScreen>(false, "Purchase Orders");
    ASSERT_NE(screen, nullptr);
    uidriver::typeAndLeave(screen->txtLocID, "1");
    uidriver::typeAndLeave(screen->txtAccountID, "020010001");
    uidriver::typeAndLeave(screen->txtSubAccID, "1");
    for (int refused = 0; refused < 10; ++refused)
        prompts().answer(MessageAnswer::Ok);
    // The Tab raises the first message. The second comes when the first click takes the focus out
    // of the grid; later clicks find it already outside and add none.
    typeInCell(newRow(), Col::ItemCode, "8901");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages(), QStringList{"Quantity can not be blank."});
    for (int click = 0; click < 3; ++click)
        uidriver::click(screen->chkInclTax);
    EXPECT_EQ(prompts().messages(), QStringList(2, "Quantity can not be blank."));
    // Three clicks on a box that starts checked leave it unchecked, so no click was swallowed by
    // the refusal.
    EXPECT_FALSE(screen->chkInclTax->isChecked());
    EXPECT_EQ(screen->lines().rowCount(), 0);
    EXPECT_EQ(cell(Col::ItemCode), kSoap);
}

// An item code typed on a line after the window opened widens its column
// to show the whole code; the width kept for the user stays as it was given.
TEST_P(PurchasingScreenTest, AnItemCodeTypedOnANewLineIsShownWhole)
{
    OrderScreen* screen = open<OrderScreen>(false, "Purchase Orders");
    ASSERT_NE(screen, nullptr);
    uidriver::typeAndLeave(screen->txtLocID, "1");
    uidriver::typeAndLeave(screen->txtAccountID, "020010001");
    uidriver::typeAndLeave(screen->txtSubAccID, "1");
    // Taken before anything is typed, to compare with at the end: the column may grow on screen,
    // but this figure must not follow it.
    const int givenTwips = grid_->columnWidthTwips(Col::ItemCode);
    prompts().answer(MessageAnswer::Ok);
    typeInCell(newRow(), Col::ItemCode, kSoap);
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages(), QStringList{"Quantity can not be blank."});
    // Whole beside the lookup button, which the cell's editor shows at its
    // right end, a row's height wide.
    const auto showsCodeWhole = [this](int row) {
        const QModelIndex code = grid_->model()->index(row, Col::ItemCode);
        const int button = grid_->verticalHeader()->defaultSectionSize();
        // Two measures must both hold: the size the grid itself asks for the cell, and the bare
        // width of the text. The second does not depend on the grid's own hint.
        return grid_->columnWidth(Col::ItemCode) >= grid_->sizeHintForIndex(code).width() + button
               && grid_->columnWidth(Col::ItemCode) > grid_->fontMetrics().horizontalAdvance(QString(kSoap)) + button;
    };
    EXPECT_TRUE(showsCodeWhole(newRow()));
    // Only a quantity is missing. With it the line can be stored, and the width is checked again
    // on row 0, where the line now stands.
    retype(Col::Quantity, "4");
    uidriver::press(Qt::Key_Down);
    ASSERT_EQ(screen->lines().rowCount(), 1);
    EXPECT_TRUE(showsCodeWhole(0));
    EXPECT_EQ(grid_->columnWidthTwips(Col::ItemCode), givenTwips);
}

// The same on a loaded order, whose lines each click recomputes: the loaded
// line is taxed and untaxed, the new one stays in edit, told once.
TEST_P(PurchasingScreenTest, ClicksOnCalculateTaxRecomputeALoadedOrderAndTellAnIncompleteLineOnce)
{
    // Written by SQL so that the figures are known beforehand: 10 pieces at 2 make 20, and 10 % of
    // that is a tax of 2.
    run("INSERT INTO POH (LocID, DocNo, DocDate, AccountID, SubAccID) VALUES (1, 1, ?, '02-001-0001', 1)", {kMarch5});
    run("INSERT INTO POD (LocID, DocNo, ItemID, Unit, Conver, Qty, Rate, Amount, taxper, TaxAmt, taxper1, taxamt1)"
        " VALUES (1, 1, ?, 'Pcs', 1, 10, 2, 20, 10, 2, 10, 2)",
        {QString(kSoap)});
    OrderScreen* screen = open<OrderScreen>(true, "Purchase Orders");
    ASSERT_NE(screen, nullptr);
    uidriver::typeAndLeave(screen->txtLocID, "1");
    uidriver::typeAndLeave(screen->txtDocNo, "1");
    ASSERT_EQ(screen->lines().rowCount(), 1);
    // This is the difference from an order typed afresh: the lines are ready, so a click on the
    // box recomputes them at once.
    ASSERT_TRUE(screen->linesReady());
    EXPECT_EQ(screen->txtInclTax->text(), "2.00");
    for (int refused = 0; refused < 10; ++refused)
        prompts().answer(MessageAnswer::Ok);
    // Typing the document number left the focus in the header, and the new line is entered in the
    // grid.
    grid_->setFocus();
    typeInCell(newRow(), Col::ItemCode, "8901");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages(), QStringList{"Quantity can not be blank."});
    // The box starts checked with a tax of 2.00, so the clicks give 0.00, 2.00 and 0.00. The
    // incomplete line adds nothing to any of these.
    for (const char* tax : {"0.00", "2.00", "0.00"}) {
        uidriver::click(screen->chkInclTax);
        EXPECT_EQ(screen->txtInclTax->text(), tax);
    }
    EXPECT_EQ(prompts().messages(), QStringList(2, "Quantity can not be blank."));
    EXPECT_EQ(screen->lines().rowCount(), 1);
    EXPECT_EQ(cell(Col::ItemCode), kSoap);
    // Recomputing the loaded line must not move the current row away from the one in edit.
    EXPECT_EQ(grid_->currentRow(), newRow());
}

// Location and lines are left out as well, yet the single message is about the supplier, and no
// header row is written.
TEST_P(PurchasingScreenTest, AnEmptySupplierIsRefusedAtTheSave)
{
    OrderScreen* screen = open<OrderScreen>(false, "Purchase Orders");
    ASSERT_NE(screen, nullptr);
    // An account with sub ledgers and none chosen.
    uidriver::typeAndLeave(screen->txtAccountID, "020010001");
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"Empty supplier can not be allowed."});
    EXPECT_EQ(value("SELECT COUNT(*) FROM POH").toInt(), 0);
}

TEST_P(PurchasingScreenTest, AnOrderPullsARequisitionAndCompletesIt)
{
    // The stored TotalQty of 9 deliberately differs from the lines, which ask for 2 and 4. The
    // screen's 6.00 below shows that the total is added up from the lines and not copied from the
    // header.
    run("INSERT INTO REQH (LocID, DocNo, DocDate, Narration, TotalQty) VALUES (1, 4, ?, 'For March', 9)",
        {QDate(2026, 2, 20)});
    run("INSERT INTO REQD (DetailID, DocNo, LocID, ItemID, Unit, Conver, Qty, SrNo, QIH, QtyReq) VALUES"
        " (1, 4, 1, ?, 'Ctn', 12, 2, '', 0, 2), (2, 4, 1, ?, 'Ltr', 1, 4, '', 0, 4)",
        {QString(kSoap), QString(kOil)});
    OrderScreen* screen = open<OrderScreen>(false, "Purchase Orders");
    ASSERT_NE(screen, nullptr);
    uidriver::typeAndLeave(screen->txtLocID, "1");
    uidriver::typeAndLeave(screen->txtReqNo, "4");
    uidriver::click(screen->cmdPORef);
    ASSERT_EQ(screen->lines().rowCount(), 2);
    // The date and the narration come from the requisition, replacing what the new order had.
    EXPECT_EQ(screen->dtpDocDate->date(), QDate(2026, 2, 20));
    EXPECT_EQ(screen->txtNarration->text(), "For March");
    EXPECT_EQ(screen->txtTotalQty->text(), "6.00");
    EXPECT_TRUE(screen->cmdCmpReq->isVisible());
    EXPECT_FALSE(screen->cmdPORef->isEnabled());
    // Pulled lines count as ready, like those of a loaded order.
    EXPECT_TRUE(screen->linesReady());

    // Completing writes to the requisition at once; the order itself has not been saved.
    uidriver::click(screen->cmdCmpReq);
    EXPECT_EQ(value("SELECT Completed FROM REQH WHERE DocNo = 4").toInt(), 1);
    // Cleared, the same requisition is gone.
    uidriver::click(screen->cmdNew);
    // A completed requisition is refused with the same words as one that does not exist, so the
    // user cannot tell the two apart.
    uidriver::typeAndLeave(screen->txtReqNo, "4");
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen->cmdPORef);
    EXPECT_EQ(prompts().messages(), QStringList{"Requisition not found or Requisition Completed."});
    EXPECT_EQ(prompts().calls().back().title, "PO");
}

TEST_P(PurchasingScreenTest, ARequisitionShowsTheStockInHandAndAsksForTheRest)
{
    // The stock has to be there before the item is typed, since the quantity in hand is filled in
    // when the code is left.
    receive(1, 0, kSoap, "Pcs", 1, 10);
    RequisitionScreen* screen = open<RequisitionScreen>(false, "Requisitions");
    ASSERT_NE(screen, nullptr);
    // The title is the screen's own and not the caption passed to open().
    EXPECT_EQ(host_->windowTitle(), "Requisitions Slips");
    EXPECT_EQ(screen->txtDocNo->text(), "1");
    uidriver::typeAndLeave(screen->txtLocID, "1");
    EXPECT_EQ(screen->txtLocName->text(), "Main Store");

    typeInCell(newRow(), Col::ItemCode, "010101 0001");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(cell(Col::Description), "Soap");
    EXPECT_EQ(cell(purchasing::requisitions::QtyInHand), "10");
    retype(Col::Unit, "Ctn");
    EXPECT_EQ(cell(Col::Conversion), "12");
    retype(Col::Quantity, "2x");
    EXPECT_EQ(cell(Col::Quantity), "2");
    // Stock is held in pieces and the line is in cartons: 2 x 12 = 24 asked, less 10 in hand
    // leaves 14, and 14 / 12 = 1.1667.
    EXPECT_EQ(cell(purchasing::requisitions::QtyRequired), "1.1667");
    uidriver::press(Qt::Key_Down);
    // The total adds up what is required, shown to two places, and not the 2 asked.
    EXPECT_EQ(screen->txtTotalQty->text(), "1.17");
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(value("SELECT COUNT(*) FROM REQH WHERE DocNo = 1 AND LocID = 1 AND Completed = 0").toInt(), 1);
    // Stored in pieces, as it was shown, not converted to the line's unit.
    EXPECT_EQ(value("SELECT QIH FROM REQD").toDouble(), 10);
    EXPECT_EQ(screen->txtDocNo->text(), "2");
    // Unlike the order screen, this one lets the Tab past an item code go by without a word about
    // the blank quantity.
    EXPECT_TRUE(prompts().messages().isEmpty());
}

TEST_P(PurchasingScreenTest, ARequisitionFindsItemsByTheirCodeAloneAndKeepsNoTaxRate)
{
    // A barcode written as an item code is not one.
    testsupport::Item("01-01-01-0003").description("Tea").stockUnit("Pkt").barcode("09-09-09-0009").insert(connection());
    RequisitionScreen* screen = open<RequisitionScreen>(false, "Requisitions");
    ASSERT_NE(screen, nullptr);
    uidriver::typeAndLeave(screen->txtLocID, "1");
    // These digits take the form of an item code under the mask, and they match the barcode of the
    // item just added. A lookup that also tried barcodes would find Tea.
    typeInCell(newRow(), Col::ItemCode, "0909090009");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(cell(Col::ItemCode), "09-09-09-0009") << "a barcode finds nothing and stays as typed";
    EXPECT_EQ(cell(Col::Description), "");
    retype(Col::ItemCode, "01-01-01-0001");
    EXPECT_EQ(cell(Col::Description), "Soap");

    // The host's tax rates are taken and read back as 0; the order keeps them.
    const QVariant sixteen = QVariant::fromValue(core::Decimal(16));
    // setProperty() returns true only for a declared property whose value was accepted, so the
    // host can set both rates on either screen without an error.
    EXPECT_TRUE(screen->setProperty("TaxRate", sixteen));
    EXPECT_EQ(screen->property("TaxRate").value<core::Decimal>(), core::Decimal());
    EXPECT_TRUE(screen->setProperty("TaxRateAdditional", sixteen));
    EXPECT_EQ(screen->property("TaxRateAdditional").value<core::Decimal>(), core::Decimal());
    // The first window must be gone before the next is opened, for host_ and grid_ serve one
    // screen at a time. open() fills both again.
    delete host_;
    OrderScreen* order = open<OrderScreen>(false, "Purchase Orders");
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->setProperty("TaxRate", sixteen));
    EXPECT_EQ(order->property("TaxRate").value<core::Decimal>(), core::Decimal(16));
}

TEST_P(PurchasingScreenTest, AnEditedRequisitionLoadsPrintsAndFollowsItsState)
{
    // Stored as already completed, which decides the state of the buttons checked below.
    run("INSERT INTO REQH (LocID, DocNo, DocDate, Narration, TotalQty, Completed) VALUES (1, 2, ?, 'Old', 4, 1)",
        {kMarch5});
    run("INSERT INTO REQD (DetailID, DocNo, LocID, ItemID, Unit, Conver, Qty, QIH, QtyReq)"
        " VALUES (1, 2, 1, ?, 'Ltr', 1, 4, 0, 4)",
        {QString(kOil)});
    RequisitionScreen* screen = open<RequisitionScreen>(true, "Requisitions");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(host_->windowTitle(), "Requisitions Slips Editing");
    // There is nothing to print until a document has been loaded.
    EXPECT_FALSE(screen->cmdPrint->isEnabled());
    uidriver::typeAndLeave(screen->txtLocID, "1");
    uidriver::typeAndLeave(screen->txtDocNo, "2");
    EXPECT_EQ(screen->lines().rowCount(), 1);
    EXPECT_EQ(screen->txtNarration->text(), "Old");
    // The header was inserted without an arrival date, and the optional picker gives back no value
    // for it.
    EXPECT_FALSE(screen->dtpArrivalDate->value());
    EXPECT_FALSE(screen->cmdSave->isEnabled());  // completed
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    EXPECT_TRUE(screen->cmdPrint->isEnabled());

    prompts().answer(MessageAnswer::Ok);
    // No requisition 3 exists at the location, so leaving the number field raises the message.
    uidriver::typeAndLeave(screen->txtDocNo, "3");
    EXPECT_EQ(prompts().messages(), QStringList{"Document not found."});
}

KESTRIX_BOTH_BACKENDS(PurchasingScreenTest);

}  // namespace
}  // namespace purchasing_test
