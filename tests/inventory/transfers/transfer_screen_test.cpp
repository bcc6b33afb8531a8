/*
 * Drives the transfer screen through its widgets: a test opens it in entry or editing mode, types
 * and presses keys as a user would, then checks what the boxes show, the screen's lines, the
 * message prompts and the rows written to the database. The helpers that touch the grid go through
 * the screen pointer, so open() has to come before them, while rows a test needs beforehand are
 * inserted ahead of open(). An answer is queued before the action that raises its prompt. Keys go
 * to whichever widget has the focus, so the order of the steps is part of what is tested.
 */
#include "transfer_fixture.h"

#include "inventory/movements/transfers/transfer_screen.h"
#include "support/hosted_screen.h"
#include "support/lookup_pick.h"
#include "support/widget_driver.h"
#include "widgets/cell_value.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/host_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

namespace transfers_test {
namespace {

using inventory::transfers::TransferScreen;
using platform::MessageAnswer;
using Col = docscreen::DocumentScreen::LineColumn;

class TransferScreenTest : public TransferTest {
protected:
    // The host window goes before the base fixture is torn down, because the screen was opened on
    // the connection that fixture hands out. If no window was opened, or it is already gone, host_
    // is null and the delete does nothing.
    void TearDown() override
    {
        delete host_;
        TransferTest::TearDown();
    }

    // AllowEdit false gives the entry mode that adds new transfers, true the mode that loads and
    // changes saved ones. The cast yields null when the hosted widget is not a TransferScreen,
    // which is why tests assert on the result before touching any box.
    TransferScreen* open(bool allowEdit, const QString& user = "ADMIN")
    {
        screen_ = qobject_cast<TransferScreen*>(testsupport::openHostedScreen(
            host_, TransferScreen::kProgId, "Transfers", connection(), {{"User", user}, {"AllowEdit", allowEdit}}));
        return screen_;
    }
    // Selecting the old content first makes the typed text replace it, and the Tab moves the focus
    // away, which is what sets off the screen's handling of the field. Clearing a box needs a
    // Backspace instead, since an empty text types nothing over the selection.
    static void typeAndLeave(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        uidriver::type(text);
        uidriver::press(Qt::Key_Tab);
    }
    widgets::DataGrid* grid() const { return screen_->grdDetail; }
    QString cell(int col) const { return widgets::cellText(grid()->value(col)); }
    // The last row of the model is the one being entered. With one line written it is row 1, and a
    // refused row stays the last one until it is accepted.
    int newRow() const { return grid()->model()->rowCount() - 1; }
    // A line typed key by key: the code, Tab over to the quantity, Down writes it.
    void typeLine(const QString& code, const QString& qty)
    {
        grid()->setFocus();
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // the number of lines themselves afterwards.
        ASSERT_TRUE(grid()->setCurrentCell(newRow(), Col::ItemCode));
        uidriver::type(code);
        uidriver::press(Qt::Key_Tab);
        uidriver::press(Qt::Key_Tab);
        uidriver::type(qty);
        uidriver::press(Qt::Key_Down);
    }

    TransferScreen* screen_ = nullptr;
    // QPointer turns null by itself when the window is destroyed. screen_ is a plain pointer
    // without that protection and must not be used once the host is gone.
    QPointer<widgets::HostWindow> host_;
};

TEST_P(TransferScreenTest, EntryModeNumbersPerFromLocationAndClearsOnLeavingIt)
{
    ASSERT_NE(open(false), nullptr);
    EXPECT_EQ(screen_->cmdSave->text(), "&Add");
    EXPECT_FALSE(screen_->txtDocNo->isEnabled());
    EXPECT_FALSE(screen_->cmdPrintGLVoucher->isVisible());
    // Leaving the from-location is enough to fill in its name and the next document number;
    // nothing has been saved yet.
    typeAndLeave(screen_->txtLocID, "1");
    EXPECT_EQ(screen_->txtLocName->text(), "Main Store");
    EXPECT_EQ(screen_->txtDocNo->text(), "1");
    typeAndLeave(screen_->txtToLocID, "2");
    EXPECT_EQ(screen_->txtToLocName->text(), "Branch");
    typeAndLeave(screen_->txtNarration, "Weekly");
    // The two literals join into one code, 0101010001, typed without the dashes that the stored
    // item code carries.
    typeLine("010101" "0001", "2");
    ASSERT_EQ(screen_->lines().rowCount(), 1);
    EXPECT_EQ(screen_->lines().line(0).description, "Soap");
    EXPECT_EQ(screen_->txtTotalQty->text(), "2.00");
    // With a line entered, pulling a requisition is barred; it is allowed again below once the
    // lines are cleared.
    EXPECT_FALSE(screen_->cmdRef->isEnabled());

    // Leaving the from-location again starts the transfer anew.
    typeAndLeave(screen_->txtLocID, "1");
    // The location typed is the same as before, so it is leaving the box and not a changed value
    // that empties the transfer.
    EXPECT_EQ(screen_->lines().rowCount(), 0);
    EXPECT_EQ(screen_->txtToLocID->text(), "");
    EXPECT_EQ(screen_->txtNarration->text(), "");
    EXPECT_EQ(screen_->txtTotalQty->text(), "0.00");
    EXPECT_TRUE(screen_->cmdRef->isEnabled());

    // The to-location was emptied together with the lines and has to be entered again before the
    // save.
    typeAndLeave(screen_->txtToLocID, "2");
    typeLine("010101" "0001", "3");
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen_->cmdSave);
    EXPECT_EQ(prompts().calls().last().text, "Document Number  1  Is Saved Successfully ");
    EXPECT_EQ(prompts().calls().last().title, "Save Document");
    // A quantity of 3 shows that only the line typed after the clearing was saved, and nothing of
    // the earlier 2.
    EXPECT_EQ(value("SELECT Qty FROM ICTRAND WHERE DocNo = 1 AND FromLocID = 1").toDouble(), 3);
    EXPECT_EQ(value("SELECT AuditUser FROM ICTRANH").toString(), "ADMIN");
    // After the save the screen stays on from-location 1 and offers its next number, ready for
    // another transfer.
    EXPECT_EQ(screen_->txtDocNo->text(), "2");
    EXPECT_EQ(screen_->lines().rowCount(), 0);
    EXPECT_TRUE(screen_->cmdSave->isEnabled());

    // Document 1 exists only for from-location 1. Nothing has left location 2, so its numbering
    // starts at 1.
    typeAndLeave(screen_->txtLocID, "2");
    EXPECT_EQ(screen_->txtDocNo->text(), "1");
}

TEST_P(TransferScreenTest, AScannedBarcodeFillsTheRowAndOpensTheNext)
{
    ASSERT_NE(open(false), nullptr);
    typeAndLeave(screen_->txtLocID, "1");
    uidriver::click(screen_->chkScanMode);
    // The click was on the check box, so the focus has to be put back on the grid before the
    // barcode is typed.
    grid()->setFocus();
    ASSERT_TRUE(grid()->setCurrentCell(newRow(), Col::ItemCode));
    uidriver::type("8964000111");
    uidriver::press(Qt::Key_Tab);
    // The wait keeps the event loop running until the line appears, so the test holds even if the
    // row is written after the key press has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen_->lines().rowCount() == 1; }));
    const TransferLine& line = screen_->lines().line(0);
    EXPECT_EQ(line.itemId, kSoap);
    EXPECT_EQ(line.description, "Soap");
    EXPECT_EQ(line.unit, "Pcs");
    // No quantity was typed: a scan stands for one piece.
    EXPECT_EQ(line.qty, dec("1"));
    // Row 1 is the second row, so the next barcode can be scanned without moving the cursor.
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(screen_->txtTotalQty->text(), "1.00");
}

TEST_P(TransferScreenTest, TheRowCheckCountsTheOtherLinesOfTheItem)
{
    ASSERT_NE(open(false), nullptr);
    typeAndLeave(screen_->txtLocID, "1");
    typeLine("010101" "0001", "100");
    ASSERT_EQ(screen_->lines().rowCount(), 1);
    prompts().answer(MessageAnswer::Ok);
    // 21 pieces alone would be in stock, but with the 100 on the first line they make 121 against
    // 120.
    typeLine("010101" "0001", "21");
    EXPECT_EQ(prompts().calls().last().text, "Item has not in balance and Negative Inventory not allowed.");
    EXPECT_EQ(prompts().calls().last().title, "Transfers");
    EXPECT_EQ(screen_->lines().rowCount(), 1);
    // Equal passes: 100 + 20 is the stock.
    grid()->setFocus();
    // The refused row still holds its item code, so only the quantity is typed again.
    ASSERT_TRUE(grid()->setCurrentCell(newRow(), Col::Quantity));
    uidriver::type("20");
    uidriver::press(Qt::Key_Down);
    EXPECT_EQ(screen_->lines().rowCount(), 2);
    EXPECT_EQ(screen_->txtTotalQty->text(), "120.00");
}

// Another item code on a line gives the line that item's stock unit and 1.
TEST_P(TransferScreenTest, AnotherItemOnALineTakesItsOwnUnit)
{
    ASSERT_NE(open(false), nullptr);
    typeAndLeave(screen_->txtLocID, "1");
    grid()->setFocus();
    ASSERT_TRUE(grid()->setCurrentCell(newRow(), Col::ItemCode));
    uidriver::type("010101" "0001");
    uidriver::press(Qt::Key_Tab);
    uidriver::press(Qt::Key_Tab);
    // The unit is changed while the row is still unwritten. Box belongs to the soap and brings its
    // conversion of 12 along.
    ASSERT_TRUE(grid()->setCurrentCell(newRow(), Col::Unit));
    uidriver::type("Box");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(cell(Col::Conversion), "12");
    ASSERT_TRUE(grid()->setCurrentCell(newRow(), Col::ItemCode));
    uidriver::type("010101" "0002");
    uidriver::press(Qt::Key_Tab);
    // Had Box and 12 stayed on the row, 2 of the oil would have counted as 24 stock units.
    EXPECT_EQ(cell(Col::Unit), "Ltr");
    EXPECT_EQ(cell(Col::Conversion), "1");
    ASSERT_TRUE(grid()->setCurrentCell(newRow(), Col::Quantity));
    uidriver::type("2");
    uidriver::press(Qt::Key_Down);
    ASSERT_EQ(screen_->lines().rowCount(), 1);
    EXPECT_EQ(screen_->lines().line(0).unit, "Ltr");
    EXPECT_EQ(screen_->lines().line(0).conversion, 1);
}

TEST_P(TransferScreenTest, EditingModeGivesUpTheTransferOnAnotherFromLocation)
{
    const std::int64_t number = saved(transfer({line(kSoap, "2", "12", "Box")}));
    // The id is above 2147483647, so it fits only in a 64-bit integer. It also gives the transfer
    // a voucher, and the voucher button is expected to be enabled after the load.
    run("UPDATE ICTRANH SET LinkDetID = 4000000009");
    ASSERT_NE(open(true), nullptr);
    EXPECT_FALSE(screen_->cmdNew->isVisible());
    EXPECT_TRUE(screen_->cmdPrintGLVoucher->isVisible());
    // Numbers repeat from one from-location to the next, so the location must be in place before
    // the number is looked up.
    typeAndLeave(screen_->txtLocID, "1");
    typeAndLeave(screen_->txtDocNo, QString::number(number));
    ASSERT_EQ(screen_->lines().rowCount(), 1);
    EXPECT_EQ(screen_->txtToLocID->text(), "2");
    EXPECT_EQ(screen_->txtTotalQty->text(), "2.00");
    EXPECT_TRUE(screen_->cmdSave->isEnabled());
    EXPECT_TRUE(screen_->cmdDelete->isEnabled());
    EXPECT_TRUE(screen_->cmdPrintGLVoucher->isEnabled());

    typeAndLeave(screen_->txtLocID, "2");
    EXPECT_EQ(screen_->lines().rowCount(), 0);
    EXPECT_EQ(screen_->txtToLocID->text(), "");
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    EXPECT_FALSE(screen_->cmdPrintGLVoucher->isEnabled());
    prompts().answer(MessageAnswer::Ok);
    // Nothing is typed here: the box is left with what it still holds, which is now looked up
    // under location 2, where no such transfer exists.
    screen_->txtDocNo->setFocus();
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(prompts().calls().last().text, "Document not found.");
}

TEST_P(TransferScreenTest, TheTransfersLookupListsEveryFromLocationForABoundUserToo)
{
    // With the first option 0 the user is bound to the current location, here 1, and the
    // from-location box is locked. The lookup must list the transfers of location 2 all the same.
    setOptions(0, 1, 0, 1, 0);
    for (const auto& [from, to, docNo] : {std::tuple{1, 2, 3}, std::tuple{2, 1, 5}})
        run("INSERT INTO ICTRANH (FromLocID, ToLocID, DocNo, DocDate) VALUES (?, ?, ?, ?)", {from, to, docNo, QDate(2026, 3, 10)});
    ASSERT_NE(open(true), nullptr);
    EXPECT_FALSE(screen_->txtLocID->isEnabled());
    QStringList fromLocations;
    // The pick is set up before the click, because it acts on the next lookup that opens and
    // collects the from-location of its rows.
    uidriver::pickOnNextLookup({}, &fromLocations);
    uidriver::click(screen_->cmdFindDoc);
    // Sorting makes the comparison independent of the order in which the lookup lists its rows.
    fromLocations.sort();
    EXPECT_EQ(fromLocations, (QStringList{"1", "2"}));
    EXPECT_TRUE(screen_->txtDocNo->hasFocus());
}

TEST_P(TransferScreenTest, LocationRightsAreAskedAtTheFieldsAndAtLoad)
{
    const std::int64_t toDepot = [&] {
        TransferDocument document = transfer({line(kSoap, "1")});
        document.header.toLocId = 3;
        return saved(document);
    }();
    ASSERT_NE(open(true, "STORE"), nullptr);
    prompts().answer(MessageAnswer::Ok);
    typeAndLeave(screen_->txtLocID, "2");
    EXPECT_EQ(prompts().calls().last().text, "You are not authorized to tranfer from this location.");
    EXPECT_EQ(prompts().calls().last().title, "From Loc");
    // The Tab in typeAndLeave would have moved on; after a refusal the focus is back on the box
    // that caused it.
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtLocID);
    typeAndLeave(screen_->txtLocID, "1");
    prompts().answer(MessageAnswer::Ok);
    // The from-location is allowed for this user, so the refusal comes from the to-location stored
    // in the transfer being loaded.
    typeAndLeave(screen_->txtDocNo, QString::number(toDepot));
    EXPECT_EQ(prompts().calls().last().text, "You are not authorized to tranfer to this location.");
    EXPECT_EQ(screen_->lines().rowCount(), 0);
    EXPECT_FALSE(screen_->cmdDelete->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtDocNo);
    // The refused number has to go first, otherwise leaving the box would look it up and refuse it
    // once more.
    screen_->txtDocNo->selectAll();
    uidriver::press(Qt::Key_Backspace);
    uidriver::press(Qt::Key_Tab);
    prompts().answer(MessageAnswer::Ok);
    typeAndLeave(screen_->txtToLocID, "9");
    EXPECT_EQ(prompts().calls().last().text, "Location not found.");
}

TEST_P(TransferScreenTest, DeleteAsksAndTakesTheTransfer)
{
    const std::int64_t number = saved(transfer({line(kSoap, "1")}));
    ASSERT_NE(open(true), nullptr);
    typeAndLeave(screen_->txtLocID, "1");
    typeAndLeave(screen_->txtDocNo, QString::number(number));
    prompts().answer(MessageAnswer::No);
    uidriver::click(screen_->cmdDelete);
    EXPECT_EQ(prompts().calls().last().title, "Delete Transfer");
    // Answering No keeps the rows but gives up the transfer on the screen, so the number is typed
    // again before the second attempt.
    EXPECT_FALSE(screen_->cmdDelete->isEnabled());
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRANH").toInt(), 1);
    typeAndLeave(screen_->txtDocNo, QString::number(number));
    prompts().answer(MessageAnswer::Yes);
    uidriver::click(screen_->cmdDelete);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRANH").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRAND").toInt(), 0);
    EXPECT_EQ(screen_->lines().rowCount(), 0);
}

TEST_P(TransferScreenTest, ARequisitionOfTheToLocationFillsTheOutstandingLines)
{
    // Requisition 4 is what location 2 asked for and requisition 5 what location 3 asked for; the
    // last step relies on that difference.
    run("INSERT INTO REQH (LocID, DocNo, DocDate, Narration) VALUES (2, 4, ?, 'Branch needs'), (3, 5, ?, 'Depot')",
        {QDate(2026, 3, 5), QDate(2026, 3, 5)});
    run("INSERT INTO REQD (DetailID, DocNo, LocID, ItemID, Unit, Conver, Qty, QtyReq) VALUES"
        " (1, 4, 2, ?, 'Pcs', 1, 10, 10), (2, 4, 2, ?, 'Ltr', 1, 2, 2), (3, 5, 3, ?, 'Pcs', 1, 1, 1)",
        {kSoap, kOil, kSoap});
    // This saved transfer already covers 4 of the 10 soap and both of the oil. The pull is
    // therefore left with one line, 10 - 4 = 6 soap, and no line for the oil.
    TransferDocument covering = transfer({line(kSoap, "4"), line(kOil, "2", "1", "Ltr")});
    covering.header.reqNo = 4;
    saved(covering);
    ASSERT_NE(open(false), nullptr);
    typeAndLeave(screen_->txtLocID, "1");
    typeAndLeave(screen_->txtToLocID, "2");
    typeAndLeave(screen_->txtReqNo, "4");
    uidriver::click(screen_->cmdRef);
    ASSERT_EQ(screen_->lines().rowCount(), 1);
    EXPECT_EQ(screen_->lines().line(0).itemId, kSoap);
    EXPECT_EQ(screen_->lines().line(0).qty, dec("6"));
    EXPECT_EQ(screen_->lines().line(0).engineNo, "");
    EXPECT_EQ(screen_->txtNarration->text(), "Branch needs");
    EXPECT_EQ(screen_->dtpDocDate->date(), QDate(2026, 3, 5));
    EXPECT_FALSE(screen_->cmdRef->isEnabled());
    EXPECT_FALSE(screen_->cmdFindPo->isEnabled());
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen_->cmdSave);
    // The number is 2 because the covering transfer took 1 at the same from-location.
    EXPECT_EQ(value("SELECT ReqNo FROM ICTRANH WHERE DocNo = 2").toInt(), 4);
    EXPECT_EQ(screen_->txtReqNo->text(), "4");  // kept for the next transfer

    // Covered now, and the depot's is not the branch's.
    for (const char* reqNo : {"4", "5"}) {
        // Requisition 4 is now used up, 4 + 6 = 10, and requisition 5 belongs to location 3, so
        // both end in the same message.
        typeAndLeave(screen_->txtToLocID, "2");
        typeAndLeave(screen_->txtReqNo, reqNo);
        prompts().answer(MessageAnswer::Ok);
        uidriver::click(screen_->cmdRef);
        EXPECT_EQ(prompts().calls().last().text, "Requisition not found or Requisition Completed.");
        EXPECT_EQ(prompts().calls().last().title, "PO");
        EXPECT_EQ(screen_->lines().rowCount(), 0);
    }
}

TEST_P(TransferScreenTest, WithCurrentDateOnlyThePullKeepsTheDate)
{
    setOptions(1, 1, 1, 0, 0);
    run("INSERT INTO REQH (LocID, DocNo, DocDate, Narration) VALUES (2, 4, ?, 'Branch needs')", {QDate(2026, 3, 5)});
    run("INSERT INTO REQD (DetailID, DocNo, LocID, ItemID, Unit, Conver, Qty, QtyReq) VALUES (1, 4, 2, ?, 'Pcs', 1, 10, 10)",
        {kSoap});
    ASSERT_NE(open(false), nullptr);
    EXPECT_FALSE(screen_->dtpDocDate->isEnabled());
    typeAndLeave(screen_->txtLocID, "1");
    typeAndLeave(screen_->txtToLocID, "2");
    typeAndLeave(screen_->txtReqNo, "4");
    uidriver::click(screen_->cmdRef);
    EXPECT_EQ(screen_->lines().rowCount(), 1);
    // Without the current-date option the pull would have put the requisition's 5 March here, as
    // the test before this one shows.
    EXPECT_EQ(screen_->dtpDocDate->date(), QDate::currentDate());
}

TEST_P(TransferScreenTest, SalePricesComeFromTheChosenPriceListWhileShown)
{
    run("INSERT INTO ICPRC (PriceList) VALUES ('RETAIL'), ('TRADE')");
    run("INSERT INTO ICPRIC (PriceList, ItemID, Price) VALUES ('RETAIL', ?, 9.5), ('TRADE', ?, 8.25)", {kSoap, kSoap});
    ASSERT_NE(open(false), nullptr);
    // TRADE is the list selected on opening, so the line is expected to take 8.25 and not the 9.5
    // of RETAIL.
    EXPECT_EQ(screen_->cboPriceList->currentText(), "TRADE");
    EXPECT_TRUE(screen_->grdDetail->isColumnHidden(TransferScreen::SalePrice));
    typeAndLeave(screen_->txtLocID, "1");
    typeAndLeave(screen_->txtToLocID, "2");
    // The box is ticked before the line is typed, so the price is already being shown when the
    // item is looked up.
    uidriver::click(screen_->chkPrice);
    EXPECT_FALSE(screen_->grdDetail->isColumnHidden(TransferScreen::SalePrice));
    typeLine("010101" "0001", "2");
    ASSERT_EQ(screen_->lines().rowCount(), 1);
    EXPECT_EQ(screen_->lines().line(0).price, dec("8.25"));
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen_->cmdSave);
    // 8.25 has an exact binary form, so comparing doubles for equality is sound here.
    EXPECT_EQ(value("SELECT Price FROM ICTRAND").toDouble(), 8.25);
    EXPECT_FALSE(screen_->chkPrice->isChecked());
}

KESTRIX_BOTH_BACKENDS(TransferScreenTest);

}  // namespace
}  // namespace transfers_test
