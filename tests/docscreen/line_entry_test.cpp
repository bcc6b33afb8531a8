/*
 * Checks line entry in the grid of a purchase order: item lookup, units, the checks on leaving a
 * row, totals, the cell buttons, searching and sorting. SetUp opens the screen in entry mode at
 * location 1, so each test starts on an empty grid. Keys go in as a user would type them: Tab
 * leaves a cell and runs its column's rule, Down leaves the row and commits it to lines(). Tests
 * therefore read cells while a row is in edit and lines() once it is written.
 */
#include "docscreen_fixture.h"

#include "widgets/cell_value.h"

#include <QApplication>
#include <QHeaderView>
#include <QTimer>

#include <gtest/gtest.h>

namespace docscreen_test {

namespace {

using core::Decimal;
using platform::MessageAnswer;
using platform::MessageIcon;
using Col = docscreen::DocumentScreen::LineColumn;

class LineEntryTest : public DocScreenTest {
protected:
    void SetUp() override
    {
        DocScreenTest::SetUp();
        // An ASSERT or a skip in the fixture's SetUp only leaves that function, so without this
        // check the screen would be opened on a half-built database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(open(false), nullptr);
        typeAndLeave(screen_->txtLocID, "1");
    }

    widgets::DataGrid* grid() const { return screen_->grdDetail; }
    // Takes no row number; the tests use it for the row they are on, so move to a row before
    // reading from it.
    QString cell(int col) const { return widgets::cellText(grid()->value(col)); }

    // A complete line: the code typed, the stock unit taken, the quantity typed.
    void typeLine(const QString& code, const QString& qty)
    {
        // Leaving the code fills in the unit, so the second Tab passes it unchanged. Down writes
        // the row, and newRow() gives the row after it on the next call.
        typeInCell(newRow(), Col::ItemCode, code);
        uidriver::press(Qt::Key_Tab);
        uidriver::press(Qt::Key_Tab);
        uidriver::type(qty);
        uidriver::press(Qt::Key_Down);
    }
};

TEST_P(LineEntryTest, ABarcodeBecomesTheItemCodeWithDescriptionAndStockUnit)
{
    // 8901 is the barcode of the soap. The cell must end up with the item's own code, and the
    // stock unit comes with a conversion of 1.
    typeInCell(newRow(), Col::ItemCode, "8901");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(cell(Col::ItemCode), "01-01-01-0001");
    EXPECT_EQ(cell(Col::Description), "Soap");
    EXPECT_EQ(cell(Col::Unit), "Pcs");
    EXPECT_EQ(cell(Col::Conversion), "1");
    EXPECT_EQ(screen_->lastItemFound, "01-01-01-0001");
}

TEST_P(LineEntryTest, AnUnknownOrClearedCodeLeavesNoDescription)
{
    typeInCell(newRow(), Col::ItemCode, "99-99");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(cell(Col::ItemCode), "99-99");
    EXPECT_EQ(cell(Col::Description), "");
    EXPECT_EQ(screen_->lastItemFound, std::nullopt);
    // The failed lookup counts as well: 99-99 makes one and the oil makes two. Clearing the code
    // afterwards must leave the count at two.
    EXPECT_EQ(screen_->itemLookups, 1);

    typeInCell(grid()->currentRow(), Col::ItemCode, "01-01-01-0002");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(cell(Col::Description), "Oil");
    ASSERT_TRUE(grid()->setCurrentCell(grid()->currentRow(), Col::ItemCode));
    // The letter starts the editor and replaces the old code, and Backspace takes the letter away
    // again, so the cell is left empty by typing and not by a call on the grid.
    uidriver::type("x");
    uidriver::press(Qt::Key_Backspace);
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(cell(Col::Description), "");
    EXPECT_EQ(screen_->itemLookups, 2);  // an empty code looks nothing up
}

TEST_P(LineEntryTest, AUnitOnTheLineStaysWhenItsItemChanges)
{
    typeInCell(newRow(), Col::ItemCode, "01-01-01-0002");
    uidriver::press(Qt::Key_Tab);
    ASSERT_EQ(cell(Col::Unit), "Ltr");
    // The stock unit fills only an empty unit cell. Ltr came with the oil and stays on the line,
    // although the soap is stocked in Pcs and has no unit Ltr.
    typeInCell(grid()->currentRow(), Col::ItemCode, "01-01-01-0001");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(cell(Col::Description), "Soap");
    EXPECT_EQ(cell(Col::Unit), "Ltr");
}

TEST_P(LineEntryTest, AUnitConvertsAndAnUnknownOneTakesThisLinesStockUnit)
{
    typeLine("01-01-01-0001", "1");
    typeLine("01-01-01-0002", "1");  // oil, in litres, is the item found last
    typeInCell(0, Col::Unit, "Ctn");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(cell(Col::Conversion), "12");
    // Box is not a unit of the soap. The fallback has to come from the item on row 0: taking it
    // from the item found last would give Ltr instead of Pcs. The conversion must also drop from
    // 12 back to 1.
    typeInCell(0, Col::Unit, "Box");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(cell(Col::Unit), "Pcs");
    EXPECT_EQ(cell(Col::Conversion), "1");
}

// One line that must be refused, with the message expected for it. A null quantity means the cell
// is skipped, which is different from typing "0", a value that passes.
struct LineCheck {
    const char* code;
    const char* qty;  // nullptr: never typed
    const char* refusal;
};

TEST_P(LineEntryTest, TheFirstFailingCheckIsShownAndTheLineStaysInEdit)
{
    // The first case has text in its code cell, but an item that was not found is refused with the
    // same message as a blank code. The second has a valid item and fails on the quantity.
    for (const LineCheck& check : {LineCheck{"99-99", "1", "Item Code code can not be blank."},
                                   LineCheck{"01-01-01-0001", nullptr, "Quantity can not be blank."}}) {
        prompts().answer(MessageAnswer::Ok);
        typeInCell(newRow(), Col::ItemCode, check.code);
        uidriver::press(Qt::Key_Tab);
        if (check.qty) {
            uidriver::press(Qt::Key_Tab);
            uidriver::type(check.qty);
        }
        uidriver::press(Qt::Key_Down);
        ASSERT_FALSE(prompts().calls().isEmpty());
        // The recorded prompts pile up over both rounds, so the last one belongs to the current
        // case.
        EXPECT_EQ(prompts().calls().back().text, check.refusal);
        EXPECT_EQ(prompts().calls().back().title, "Purchase Orders");
        EXPECT_EQ(prompts().calls().back().icon, MessageIcon::Critical);
        EXPECT_TRUE(grid()->isRowDirty());
        EXPECT_TRUE(screen_->lines().lines().empty());
        // The refused row is still dirty. Dropping it lets the next case start on an untouched new
        // row.
        grid()->cancelRowEdits();
    }
}

TEST_P(LineEntryTest, AQuantityOfZeroPassesAndTotalsFollowCommitsAndDeletes)
{
    typeLine("01-01-01-0001", "0");
    ASSERT_EQ(screen_->lines().lines().size(), 1u);
    typeLine("01-01-01-0002", "2.5abc");  // letters never reach the cell
    ASSERT_EQ(screen_->lines().lines().size(), 2u);
    EXPECT_EQ(screen_->lines().line(1).qty, *Decimal::parse("2.5"));
    EXPECT_EQ(screen_->txtTotalQty->text(), "2.50");

    // The last line is deleted first, so row 0 still means the first line when its turn comes.
    ASSERT_TRUE(grid()->setCurrentCell(1, Col::Quantity));
    uidriver::press(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_TRUE(grid()->setCurrentCell(0, Col::Quantity));
    uidriver::press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(screen_->lines().lines().empty());
    EXPECT_EQ(screen_->txtTotalQty->text(), "0.00");
}

TEST_P(LineEntryTest, TheScreensRuleOfAnotherColumnRunsAndPlusIsRemembered)
{
    typeInCell(newRow(), Col::ItemCode, "01-01-01-0001");
    uidriver::press(Qt::Key_Tab);
    uidriver::type("Ctn");
    uidriver::press(Qt::Key_Tab);
    uidriver::type("2");
    uidriver::press(Qt::Key_Tab);
    // The rate completes the line: 2 cartons of 12 at -1.5 make 2 * -1.5 * 12 = -36, which
    // cellChanged puts into the amount while the row is still in edit.
    uidriver::type("-1.5");
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(cell(Amount), "-36");
    EXPECT_EQ(screen_->calculatorColumn(), 0);
    grid()->setFocus();
    ASSERT_TRUE(grid()->setCurrentCell(grid()->currentRow(), Amount));
    // The plus key opens a modal calculator and would block the test, so closing it is queued
    // before the key is typed.
    QTimer::singleShot(0, [] {
        if (QWidget* calculator = QApplication::activeModalWidget())
            calculator->close();
    });
    uidriver::type("+");
    EXPECT_EQ(screen_->calculatorColumn(), int(Amount));
}

TEST_P(LineEntryTest, TheCellButtonsPickItemsAndUnitsAndCancelChangesNothing)
{
    grid()->setFocus();
    ASSERT_TRUE(grid()->setCurrentCell(newRow(), Col::ItemCode));
    // The button's signal is emitted directly, which spares the test from finding the button
    // inside the cell. Cancelling must leave both the empty code and the current column as they
    // were.
    EXPECT_EQ(answerFinder(false, [&] { emit grid()->buttonClicked(Col::ItemCode); }).caption, "Finder - Items");
    EXPECT_EQ(cell(Col::ItemCode), "");
    EXPECT_EQ(grid()->currentColumn(), int(Col::ItemCode));

    EXPECT_EQ(answerFinder(true, [&] { emit grid()->buttonClicked(Col::ItemCode); }).caption, "Finder - Items");
    EXPECT_EQ(cell(Col::ItemCode), "01-01-01-0001");
    EXPECT_EQ(cell(Col::Description), "Soap");
    ASSERT_TRUE(grid()->setCurrentCell(grid()->currentRow(), Col::Unit));
    EXPECT_EQ(answerFinder(true, [&] { emit grid()->buttonClicked(Col::Unit); }).caption, "Finder - Units");
    EXPECT_EQ(cell(Col::Unit), "Pcs");  // the list opens on the cell's unit
    EXPECT_EQ(grid()->currentColumn(), int(Col::Unit));
}

TEST_P(LineEntryTest, ASearchMarksTheLinesWhoseDescriptionHoldsIt)
{
    typeLine("01-01-01-0001", "1");
    typeLine("01-01-01-0002", "1");
    // The third line is blank and has no description. It could not be typed, since the row checks
    // would refuse it, so the lines are set directly.
    screen_->lines().setLines({screen_->lines().line(0), screen_->lines().line(1), OrderLine{}});
    // A row counts as marked when the text colour of its first cell equals that of the grid's
    // "Search" style.
    const auto marked = [&] {
        QList<bool> rows;
        const QColor search = grid()->rowStyle("Search").foreground;
        for (int row = 0; row < 3; ++row)
            rows << (grid()->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>() == search);
        return rows;
    };
    // The text is queued before the context menu request, which opens the input at once. "OI" is
    // found in "Oil" regardless of case, but not in "Soap".
    prompts().enterText("OI");
    emit grid()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(prompts().calls().back().text, "Enter Item Description");
    EXPECT_EQ(prompts().calls().back().title, "Item Filter");
    EXPECT_EQ(screen_->m_search, "OI");
    EXPECT_EQ(marked(), (QList<bool>{false, true, false}));
    // After a cancelled input both lines with a description are marked, so cancelling does not
    // keep the earlier result for "OI".
    prompts().cancelInput();
    emit grid()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(marked(), (QList<bool>{true, true, false}));  // a line without description never
}

TEST_P(LineEntryTest, AHeadingClickSortsTheLinesOnItsColumn)
{
    typeLine("01-01-01-0002", "3");
    // The quantities 3, 10 and 2 tell the two kinds of sorting apart: as numbers they give 2, 3,
    // 10, as text they would give 10, 2, 3.
    typeLine("01-01-01-0001", "10");
    typeLine("01-01-01-0001", "2");
    // The click lands 5 pixels inside the quantity heading, clear of the border where a press
    // would resize the column.
    uidriver::click(grid()->horizontalHeader()->viewport(), Qt::LeftButton,
                    QPoint(grid()->horizontalHeader()->sectionViewportPosition(Col::Quantity) + 5, 5));
    QStringList order;
    for (const OrderLine& line : screen_->lines().lines())
        order << line.qty.toPlainString();
    EXPECT_EQ(order, (QStringList{"2", "3", "10"}));
}

KESTRIX_BOTH_BACKENDS(LineEntryTest);

}  // namespace

}  // namespace docscreen_test
