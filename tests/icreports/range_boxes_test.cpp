/*
 * Drives report dialogs with key strokes and lookup picks to pin down how the upper box of a range
 * follows the lower one. Changes run one way: the lower box rewrites the upper one, and an edit of
 * the upper box leaves the lower alone. Item boxes fill up with nines, location boxes are copied
 * as they are, and the stock sheet dialog does neither.
 */
#include "stock_report_test.h"

#include "inventory/reports/consolidated_stock_dialog.h"
#include "inventory/reports/item_ledger_dialog.h"
#include "inventory/reports/stock_sheet_dialog.h"
#include "widgets/code_edit.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

class RangeBoxesTest : public StockReportTest {
protected:
    static void typeInto(QLineEdit* box, const QString& text)
    {
        // The keys go to whichever box has the focus, and the mask already fills the box, so
        // typing has to start at its first place.
        box->setFocus();
        box->setCursorPosition(0);
        type(text);
    }
};

TEST_P(RangeBoxesTest, TheUpperItemBoxFollowsTheLowerOneAsItIsTyped)
{
    auto* dialog = openRecording<inventory::ConsolidatedStockDialog>("QvICRPTS.ctlConsStock", "CONSOLIDATED STOCK");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->txtItemID[0]->text(), "__-__-__-____");
    EXPECT_EQ(dialog->txtItemID[1]->text(), "99-99-99-9999");
    typeInto(dialog->txtItemID[0], "1");
    EXPECT_EQ(dialog->txtItemID[1]->text(), "19-99-99-9999");
    type("2");
    EXPECT_EQ(dialog->txtItemID[1]->text(), "12-99-99-9999");

    // A hand edit of the upper box stands until the lower box changes.
    typeInto(dialog->txtItemID[1], "1300");
    // The four digits overwrite the first four places of 12-99-99-9999 and the nines behind them
    // stay.
    EXPECT_EQ(dialog->txtItemID[1]->text(), "13-00-99-9999");
    EXPECT_EQ(dialog->txtItemID[0]->text(), "12-__-__-____");
    dialog->txtItemID[0]->setFocus();
    // Position 3 is just behind the first dash, so the lower box becomes 12-5_-__-____ and its
    // bound 12-59-99-9999.
    dialog->txtItemID[0]->setCursorPosition(3);
    type("5");
    EXPECT_EQ(dialog->txtItemID[1]->text(), "12-59-99-9999");

    // A lookup's pick lands in the lower box and makes the upper the same.
    dialog->txtItemID[0]->clear();
    EXPECT_EQ(pickInLookup(dialog->cmdFindItem[0]), "Finder - ICITEM");
    EXPECT_EQ(dialog->txtItemID[0]->text(), "01-01-01-0001");
    EXPECT_EQ(dialog->txtItemID[1]->text(), "01-01-01-0001");
}

TEST_P(RangeBoxesTest, TheUpperLocationBoxCopiesTheLowerOne)
{
    auto* dialog = openRecording<inventory::ItemLedgerDialog>("QvICRPTS.ctlItemLedger", "ITEMS LEDGER");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->txtLocID[0]->text(), "0");
    EXPECT_EQ(dialog->txtLocID[1]->text(), "999999");
    dialog->txtLocID[0]->setFocus();
    dialog->txtLocID[0]->selectAll();
    // An emptied lower box is copied too; the upper one does not fall back to 999999.
    press(Qt::Key_Backspace);
    EXPECT_EQ(dialog->txtLocID[1]->text(), "");
    type("12");
    EXPECT_EQ(dialog->txtLocID[1]->text(), "12");
    dialog->txtLocID[1]->setFocus();
    type("3");
    EXPECT_EQ(dialog->txtLocID[0]->text(), "12");
    EXPECT_EQ(pickInLookup(dialog->cmdFindLoc[0]), "Finder - ICLOC");
    EXPECT_EQ(dialog->txtLocID[0]->text(), "1");
    EXPECT_EQ(dialog->txtLocID[1]->text(), "1");
}

TEST_P(RangeBoxesTest, TheSerialOptionTakesTheMaskOffAndPutsItBack)
{
    // This receipt gives the serial number lookup a row, SN-100, to pick.
    testsupport::LedgerDocuments documents(connection());
    documents.receipt(1, 1, QDate(2026, 2, 1), "02-01-01-0001", core::Decimal(1), core::Decimal(1),
                      core::Decimal(5), "SN-100");
    auto* dialog = openRecording<inventory::ItemLedgerDialog>("QvICRPTS.ctlItemLedger", "ITEMS LEDGER");
    ASSERT_TRUE(dialog);
    tick(dialog->chkSrNo);
    EXPECT_EQ(dialog->txtItemID[0]->text(), "");
    EXPECT_EQ(dialog->txtItemID[1]->text(), "");
    typeInto(dialog->txtItemID[0], "SN-1");
    // With the mask off the text is copied as it is, without nines behind it.
    EXPECT_EQ(dialog->txtItemID[1]->text(), "SN-1");
    EXPECT_EQ(pickInLookup(dialog->cmdFindItem[1]), "Finder - iclotlist");
    EXPECT_EQ(dialog->txtItemID[1]->text(), "SN-100");
    EXPECT_EQ(pickInLookup(dialog->cmdFindItem[0]), "Finder - iclotlist");
    EXPECT_EQ(dialog->txtItemID[0]->text(), "SN-100");
    EXPECT_EQ(dialog->txtItemID[1]->text(), "SN-100");

    tick(dialog->chkSrNo);
    // Emptying the box after the second tick shows the blank mask again, which proves that the
    // mask is back.
    dialog->txtItemID[0]->clear();
    EXPECT_EQ(dialog->txtItemID[0]->text(), "__-__-__-____");
    typeInto(dialog->txtItemID[0], "3");
    EXPECT_EQ(dialog->txtItemID[1]->text(), "39-99-99-9999");
    EXPECT_EQ(pickInLookup(dialog->cmdFindItem[0]), "Finder - ICITEMV");
}

TEST_P(RangeBoxesTest, DialogsWithoutTheHandlerKeepTheUpperItemBox)
{
    auto* dialog = openRecording<inventory::StockSheetDialog>("QvICRPTS.ctlStkSheet", "STOCK TAKING SHEET");
    ASSERT_TRUE(dialog);
    // Both lower boxes change here while the upper ones keep their opening values.
    typeInto(dialog->txtItemID[0], "01");
    EXPECT_EQ(dialog->txtItemID[1]->text(), "99-99-99-9999");
    typeInto(dialog->txtLocID[0], "5");
    EXPECT_EQ(dialog->txtLocID[1]->text(), "99999");
}

KESTRIX_BOTH_BACKENDS(RangeBoxesTest);

}  // namespace
