/*
 * Drives an editable grid through keys, clicks and focus changes and checks what ends up in the
 * array behind it. An edit travels in two steps: leaving a cell puts its text into the pending
 * row, and leaving the row writes that row to the array, with hooks that can refuse either step.
 * Most checks therefore compare the grid, which shows pending values, with the array, which still
 * has the old ones. The same tests cover the adding row, moving between cells, styling, key
 * filters and deleting. The last one deals with focus when another window takes the activation
 * during a move.
 */
#include "qt_print.h"
#include "support/widget_driver.h"

#include "widgets/cell_value.h"
#include "widgets/cls_grid.h"
#include "widgets/data_grid.h"
#include "widgets/field_validator.h"
#include "widgets/grid_delegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using widgets::ColumnKind;
using widgets::DataGrid;

// The values are column positions, so their order must match the list given to setColumns in
// SetUp. Count is not a column; it gives the array its width.
enum Col { Item, Qty, Flag, LockedFlag, Locked, Hidden, Title, Count };

// Document lines in a grid over an array of three rows, in a window with a
// field after the grid and a button that does not cause validation.
class DataGridEditingTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window_);
        grid_ = new DataGrid(&window_);
        after_ = new QLineEdit(&window_);
        cancel_ = new QPushButton(QStringLiteral("Cancel"), &window_);
        layout->addWidget(grid_);
        layout->addWidget(after_);
        layout->addWidget(cancel_);
        widgets::FieldValidator::setCausesValidation(cancel_, false);
        window_.resize(900, 500);

        using widgets::GridColumn;
        grid_->setColumns({
            GridColumn::text(QStringLiteral("Item")),
            GridColumn::numeric(QStringLiteral("Qty.")).defaultTo(widgets::decimalCell(core::Decimal(1))),
            GridColumn::checkBox(QStringLiteral("Flag")).defaultTo(false),
            GridColumn::checkBox(QStringLiteral("Fixed flag")).lock(),
            GridColumn::text(QStringLiteral("Locked")).lock(),
            GridColumn::text(QStringLiteral("Hidden")).hide(),
            GridColumn::text(QStringLiteral("Title")).skipFocus().withButton(),
        });
        // Each row can be told apart by its values: row 0 has I0, 1 and L0, row 2 has I2, 3 and
        // L2. Hidden and Title are left unset.
        lines_.setDims(3, Count);
        for (qint32 row = 0; row < 3; ++row) {
            lines_.setValue(row, Item, QStringLiteral("I%1").arg(row));
            lines_.setValue(row, Qty, widgets::decimalCell(core::Decimal(row + 1)));
            lines_.setValue(row, Flag, false);
            lines_.setValue(row, LockedFlag, true);
            lines_.setValue(row, Locked, QStringLiteral("L%1").arg(row));
        }
        lines_.attach(grid_);
        ASSERT_TRUE(uidriver::showActive(window_));
        grid_->setFocus();
    }

    // Types into a cell the way a user does: the first key opens the editor.
    void typeInto(int row, int col, const QString& text)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(grid_->setCurrentCell(row, col));
        uidriver::type(text);
    }

    QWidget window_;
    DataGrid* grid_ = nullptr;
    QLineEdit* after_ = nullptr;
    QPushButton* cancel_ = nullptr;
    // Declared after the window, so it is destroyed before the grid that shows it.
    widgets::ClsGrid lines_;
};

TEST_F(DataGridEditingTest, EditsReachTheArrayOnlyWhenTheRowIsLeft)
{
    QSignalSpy updated(grid_, &DataGrid::afterUpdate);
    typeInto(0, Item, QStringLiteral("ABC"));
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(grid_->text(Item), QStringLiteral("ABC"));
    EXPECT_TRUE(grid_->isRowDirty());
    EXPECT_EQ(lines_.value(0, Item), QStringLiteral("I0"));

    // Tab has only moved the text into the pending row. Leaving row 0 is what writes it, and the
    // whole row counts as one update.
    uidriver::press(Qt::Key_Down);
    EXPECT_EQ(grid_->currentRow(), 1);
    EXPECT_EQ(lines_.value(0, Item), QStringLiteral("ABC"));
    EXPECT_FALSE(grid_->isRowDirty());
    EXPECT_EQ(updated.count(), 1);
}

TEST_F(DataGridEditingTest, ARefusedRowUpdateKeepsTheRowCurrentWithItsEdits)
{
    bool allow = false;
    int asked = 0;
    grid_->setBeforeUpdate([&] {
        ++asked;
        return allow;
    });
    typeInto(1, Item, QStringLiteral("XY"));
    uidriver::press(Qt::Key_Down);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(grid_->currentRow(), 1);
    EXPECT_EQ(grid_->text(Item), QStringLiteral("XY"));
    EXPECT_EQ(lines_.value(1, Item), QStringLiteral("I1"));

    // Moving within the row needs no permission, so this succeeds while the hook still refuses.
    // Only the next call, which changes the row, is turned down.
    ASSERT_TRUE(grid_->setCurrentCell(1, Qty));
    EXPECT_FALSE(grid_->setCurrentCell(0, Item));
    EXPECT_EQ(grid_->currentRow(), 1);

    allow = true;
    EXPECT_TRUE(grid_->setCurrentCell(0, Item));
    EXPECT_EQ(lines_.value(1, Item), QStringLiteral("XY"));
}

TEST_F(DataGridEditingTest, EscapeDropsTheRowsPendingEdits)
{
    typeInto(0, Item, QStringLiteral("Z"));
    uidriver::press(Qt::Key_Tab);
    // Tab has already closed the editor, so Escape acts on the pending row and not on a cell being
    // typed.
    uidriver::press(Qt::Key_Escape);
    EXPECT_FALSE(grid_->isRowDirty());
    EXPECT_EQ(grid_->text(Item), QStringLiteral("I0"));
}

TEST_F(DataGridEditingTest, ColumnUpdateHooksSeeTheOldAndNewValue)
{
    QVariant seenOld;
    QVariant seenNew;
    bool allow = false;
    // Runs when the cell is left, before the new value is taken. Returning false drops the typed
    // text and keeps the cell current.
    grid_->setBeforeColUpdate([&](int col, const QVariant& oldValue, const QVariant& newValue) {
        EXPECT_EQ(col, Qty);
        seenOld = oldValue;
        seenNew = newValue;
        return allow;
    });
    QSignalSpy after(grid_, &DataGrid::afterColUpdate);
    typeInto(0, Qty, QStringLiteral("12.50"));
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(widgets::cellDecimal(seenOld), core::Decimal(1));
    // fromUnits counts in ten-thousandths here: 12.50 is 125000 units.
    EXPECT_EQ(widgets::cellDecimal(seenNew), core::Decimal::fromUnits(125000));
    EXPECT_EQ(after.count(), 0);
    // After the refusal the cell is still Qty with its old 1, so the 7 typed below goes into the
    // same cell without a new setCurrentCell.
    EXPECT_EQ(grid_->currentColumn(), Qty);
    EXPECT_EQ(widgets::cellDecimal(grid_->value(Qty)), core::Decimal(1));

    allow = true;
    uidriver::type(QStringLiteral("7"));
    uidriver::press(Qt::Key_Tab);
    ASSERT_EQ(after.count(), 1);
    EXPECT_EQ(after.at(0).at(0).toInt(), int(Qty));
    // The typed text must come back as a decimal cell and not as a string.
    EXPECT_TRUE(widgets::isDecimalCell(grid_->value(Qty)));
    EXPECT_EQ(grid_->text(Qty), QStringLiteral("7"));
}

TEST_F(DataGridEditingTest, AnAddedRowTakesTheColumnDefaultsForCellsNotTyped)
{
    grid_->setAllowAddNew(true);
    // Three lines and the adding row. The adding row belongs to the model alone; the array still
    // has 3 rows.
    ASSERT_EQ(grid_->model()->rowCount(), 4);
    EXPECT_TRUE(grid_->isAddRow(3));
    typeInto(3, Item, QStringLiteral("NEW"));
    uidriver::press(Qt::Key_Up);
    ASSERT_EQ(lines_.rowCount(), 4);
    EXPECT_EQ(lines_.value(3, Item), QStringLiteral("NEW"));
    // Qty and Flag were never typed into, so they come from defaultTo in SetUp. Storing the line
    // also brings a new adding row, which makes 5 rows in the model.
    EXPECT_EQ(widgets::cellDecimal(lines_.value(3, Qty)), core::Decimal(1));
    EXPECT_EQ(lines_.value(3, Flag), false);
    EXPECT_EQ(grid_->model()->rowCount(), 5);
}

TEST_F(DataGridEditingTest, TabFromTheLastCellOfANewRowStoresItAndOpensTheNext)
{
    grid_->setAllowAddNew(true);
    typeInto(3, Item, QStringLiteral("N"));
    // Hidden and Title take no focus, so Locked is the last stop. One more Tab from there has to
    // store the row.
    for (int col : {Qty, Flag, LockedFlag, Locked}) {
        uidriver::press(Qt::Key_Tab);
        ASSERT_EQ(grid_->currentColumn(), col);
    }
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(lines_.rowCount(), 4);
    EXPECT_EQ(grid_->currentRow(), 4);
    EXPECT_EQ(grid_->currentColumn(), int(Item));
    EXPECT_TRUE(grid_->isAddRow(4));
}

TEST_F(DataGridEditingTest, DownFromANewRowStillBeingTypedStoresIt)
{
    grid_->setAllowAddNew(true);
    typeInto(3, Item, QStringLiteral("N"));
    // No Tab comes first: the editor is still open, so Down must take the cell's text and then
    // store the row.
    uidriver::press(Qt::Key_Down);
    ASSERT_EQ(lines_.rowCount(), 4);
    EXPECT_EQ(lines_.value(3, Item), QStringLiteral("N"));
    EXPECT_EQ(grid_->currentRow(), 4);
}

// A scanned code is replaced by the stored one and the line is written at once.
TEST_F(DataGridEditingTest, AColumnUpdateHandlerMayRewriteTheCellAndWriteTheRow)
{
    grid_->setAllowAddNew(true);
    QObject::connect(grid_, &DataGrid::afterColUpdate, grid_, [this](int col) {
        if (col != Item)
            return;
        // The handler changes the cell it is being told about. The value has to land in the same
        // pending row, so that SCAN is stored and not scan.
        grid_->setValue(Item, grid_->text(Item).toUpper());
        // Posted, not sent, so that Down is handled after the Return that led here has finished
        // moving the cell. The processEvents call below delivers it.
        QCoreApplication::postEvent(grid_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
    });
    typeInto(3, Item, QStringLiteral("scan"));
    uidriver::press(Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(lines_.rowCount(), 4);
    EXPECT_EQ(lines_.value(3, Item), QStringLiteral("SCAN"));
    EXPECT_EQ(grid_->currentRow(), 4);
    EXPECT_EQ(QApplication::focusWidget(), grid_);
}

TEST_F(DataGridEditingTest, WithoutAddingAllowedThereIsNoNewRow)
{
    EXPECT_EQ(grid_->model()->rowCount(), 3);
    EXPECT_FALSE(grid_->isAddRow(3));
}

TEST_F(DataGridEditingTest, CheckBoxesToggleBySpaceAndClickUnlessLocked)
{
    ASSERT_TRUE(grid_->setCurrentCell(0, Flag));
    uidriver::press(Qt::Key_Space);
    EXPECT_EQ(grid_->value(Flag), true);

    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the grid
    // itself.
    const QRect cell = grid_->visualRect(grid_->model()->index(0, Flag));
    uidriver::click(grid_->viewport(), Qt::LeftButton, cell.center());
    EXPECT_EQ(grid_->value(Flag), false);

    ASSERT_TRUE(grid_->setCurrentCell(0, LockedFlag));
    uidriver::press(Qt::Key_Space);
    const QRect locked = grid_->visualRect(grid_->model()->index(0, LockedFlag));
    uidriver::click(grid_->viewport(), Qt::LeftButton, locked.center());
    // The key and the click on the locked box change nothing, and Flag keeps the false it got from
    // the click before.
    EXPECT_EQ(grid_->value(LockedFlag), true);
    EXPECT_EQ(grid_->value(Flag), false);
}

TEST_F(DataGridEditingTest, ALockedCellTakesNoTypingButTakesTheScreensValues)
{
    ASSERT_TRUE(grid_->setCurrentCell(1, Locked));
    uidriver::type(QStringLiteral("q"));
    EXPECT_EQ(grid_->text(Locked), QStringLiteral("L1"));
    EXPECT_FALSE(grid_->isRowDirty());

    // The lock holds back the user, not the program: setValue changes the cell, and commitRow
    // writes it like any other edit.
    EXPECT_TRUE(grid_->setValue(Locked, QStringLiteral("Title from lookup")));
    EXPECT_TRUE(grid_->commitRow());
    EXPECT_EQ(lines_.value(1, Locked), QStringLiteral("Title from lookup"));
}

TEST_F(DataGridEditingTest, TabAndEnterSkipHiddenAndUnfocusableColumns)
{
    ASSERT_TRUE(grid_->setCurrentCell(0, Item));
    // Each step starts from the cell the one before it reached. Return on (0, Locked) goes on to
    // (1, Item) and Backtab comes back. End stops at Locked because Title, the last column, cannot
    // take the focus.
    const QList<std::pair<Qt::Key, std::pair<int, int>>> steps = {
        {Qt::Key_Tab, {0, Qty}},     {Qt::Key_Return, {0, Flag}}, {Qt::Key_Tab, {0, LockedFlag}},
        {Qt::Key_Tab, {0, Locked}},  {Qt::Key_Return, {1, Item}}, {Qt::Key_Backtab, {0, Locked}},
        {Qt::Key_End, {0, Locked}},  {Qt::Key_Home, {0, Item}},
    };
    for (const auto& [key, cell] : steps) {
        uidriver::press(key);
        EXPECT_EQ(grid_->currentRow(), cell.first) << key;
        EXPECT_EQ(grid_->currentColumn(), cell.second) << key;
    }
    EXPECT_FALSE(grid_->setCurrentCell(0, Title));
}

TEST_F(DataGridEditingTest, ArrowsWrapToTheNextRowWhenAsked)
{
    // Without wrapping, Right on Locked and Left on Item stay where they are. With it they cross
    // to the neighbouring row, but (2, Locked) stays put because there is no row below.
    const struct {
        bool wrap;
        Qt::Key key;
        int fromRow;
        int fromCol;
        int row;
        int col;
    } cases[] = {
        {false, Qt::Key_Right, 0, Locked, 0, Locked}, {true, Qt::Key_Right, 0, Locked, 1, Item},
        {false, Qt::Key_Left, 1, Item, 1, Item},      {true, Qt::Key_Left, 1, Item, 0, Locked},
        {true, Qt::Key_Right, 2, Locked, 2, Locked},  {true, Qt::Key_Right, 1, Item, 1, Qty},
    };
    for (const auto& c : cases) {
        grid_->setWrapCellPointer(c.wrap);
        ASSERT_TRUE(grid_->setCurrentCell(c.fromRow, c.fromCol));
        uidriver::press(c.key);
        EXPECT_EQ(grid_->currentRow(), c.row) << c.wrap << c.key << c.fromRow;
        EXPECT_EQ(grid_->currentColumn(), c.col) << c.wrap << c.key << c.fromRow;
    }
}

TEST_F(DataGridEditingTest, ACellTakesNoMoreCharactersThanItsColumnAllows)
{
    auto columns = grid_->gridModel()->columns();
    // Seven characters are kept of the ten typed, so ABCDEFGHIJ ends as ABCDEFG.
    columns[Item].limitTo(7);
    grid_->setColumns(columns);
    typeInto(0, Item, QStringLiteral("ABCDEFGHIJ"));
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(grid_->text(Item), QStringLiteral("ABCDEFG"));
}

// Keys that arrive while the first one is opening the cell's editor (a fast
// typist on a real display) are posted to the grid before any is handled;
// each must reach the editor, masked or not, through the key filters once.
TEST_F(DataGridEditingTest, KeysPostedBeforeTheEditorOpensAllReachIt)
{
    // The mask supplies the dashes, so 1001500003 and 10-01-50-0003 must both give 10-01-50-0003.
    // In the first case the x is swallowed by the filter, which leaves A10-03.
    const struct {
        const char* mask;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"", "A1x0-03", "A10-03"},
        {"99-99-99-9999;_", "1001500003", "10-01-50-0003"},
        {"99-99-99-9999;_", "10-01-50-0003", "10-01-50-0003"},
    };
    int filtered = 0;
    grid_->addKeyFilter([&](QKeyEvent* event) {
        if (event->text() != QStringLiteral("x"))
            return false;
        // Counts how often x is offered to the filter. A key handed on from the grid to the editor
        // must not be counted a second time.
        ++filtered;
        return true;
    });
    for (const auto& typing : cases) {
        auto columns = grid_->gridModel()->columns();
        columns[Item].mask(QString::fromLatin1(typing.mask));
        grid_->setColumns(columns);
        ASSERT_TRUE(grid_->setCurrentCell(0, Item));
        filtered = 0;
        for (const QChar key : QString::fromLatin1(typing.typed)) {
            // Letters need Qt's key code: for x that is Key_A + 23, which is Key_X. Digits and the
            // dash have the same value in Qt as in Unicode.
            const int code = key.isLetter() ? Qt::Key_A + (key.toUpper().unicode() - 'A') : key.unicode();
            QCoreApplication::postEvent(grid_, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, QString(key)));
            QCoreApplication::postEvent(grid_, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, QString(key)));
        }
        // Only now are the posted keys handled, with the whole text waiting in the queue when the
        // first key opens the editor.
        QCoreApplication::processEvents();
        uidriver::press(Qt::Key_Tab);
        EXPECT_EQ(grid_->text(Item), QString::fromLatin1(typing.stored)) << typing.typed;
        EXPECT_EQ(filtered, QString::fromLatin1(typing.typed).count(u'x')) << typing.typed;
    }
}

TEST_F(DataGridEditingTest, RowsAreColouredAsTheScreenAnswers)
{
    grid_->setAllowAddNew(true);
    QList<int> asked;
    grid_->setRowStyler([&asked](int row) {
        asked.append(row);
        return row == 1 ? widgets::GridRowStyle{Qt::red, Qt::white} : widgets::GridRowStyle{};
    });
    auto columns = grid_->gridModel()->columns();
    columns[Locked].shade(Qt::gray);
    grid_->setColumns(columns);
    const QAbstractItemModel* model = grid_->model();
    const auto colour = [model](int row, int col, int role) { return model->index(row, col).data(role).value<QColor>(); };
    EXPECT_EQ(colour(1, Item, Qt::BackgroundRole), QColor(Qt::red));
    // Row 1 is red in the shaded column as well: a row's colour wins over the column's. The grey
    // shows where the row gives no colour, as in row 0.
    EXPECT_EQ(colour(1, Locked, Qt::BackgroundRole), QColor(Qt::red));
    EXPECT_EQ(colour(1, Item, Qt::ForegroundRole), QColor(Qt::white));
    EXPECT_EQ(colour(0, Locked, Qt::BackgroundRole), QColor(Qt::gray));
    EXPECT_FALSE(colour(0, Item, Qt::BackgroundRole).isValid());
    // The lookups above have filled the list, so it is emptied to see whether the adding row, row
    // 3, is asked about.
    asked.clear();
    EXPECT_FALSE(colour(3, Item, Qt::BackgroundRole).isValid());
    EXPECT_TRUE(asked.isEmpty());  // the new row has no line to ask about

    grid_->setRowStyler(nullptr);
    EXPECT_FALSE(colour(1, Item, Qt::BackgroundRole).isValid());
}

TEST_F(DataGridEditingTest, NamedRowStylesAndHeadingClicksThatAskForASort)
{
    grid_->addRowStyle(QStringLiteral("Search"), {Qt::white, Qt::red});
    EXPECT_EQ(grid_->rowStyle(QStringLiteral("Search")).foreground, QColor(Qt::red));
    // A name that was not added gives a style without colours.
    EXPECT_FALSE(grid_->rowStyle(QStringLiteral("Normal")).background.isValid());

    QSignalSpy sorts(grid_, &DataGrid::sortRequested);
    QHeaderView* heading = grid_->horizontalHeader();
    // Five pixels into the column at half height, in the coordinates of the heading's viewport,
    // which is where the clicks are sent.
    const QPoint qty(heading->sectionViewportPosition(Qty) + 5, heading->height() / 2);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, Qt::NoModifier, qty);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, Qt::ShiftModifier, qty);
    ASSERT_EQ(sorts.count(), 2);
    // The order comes from the Shift key and not from how often the heading was clicked: both
    // clicks are on the same column. The grid only asks for the sort.
    EXPECT_EQ(sorts[0], (QVariantList{int(Qty), QVariant::fromValue(Qt::AscendingOrder)}));
    EXPECT_EQ(sorts[1], (QVariantList{int(Qty), QVariant::fromValue(Qt::DescendingOrder)}));
}

TEST_F(DataGridEditingTest, EnterInAnEditorCommitsTheCellAndMovesOn)
{
    typeInto(2, Item, QStringLiteral("E"));
    uidriver::press(Qt::Key_Enter);
    EXPECT_EQ(grid_->currentColumn(), int(Qty));
    EXPECT_EQ(grid_->text(Item), QStringLiteral("E"));
}

TEST_F(DataGridEditingTest, TabPastTheLastCellLeavesTheGridAndStoresTheRow)
{
    typeInto(2, Item, QStringLiteral("LAST"));
    // Going to the last cell of the same row keeps the edit pending. Adding is off, so Tab finds
    // no further cell and the focus goes on to the next field, which stores the row.
    ASSERT_TRUE(grid_->setCurrentCell(2, Locked));
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after_);
    EXPECT_EQ(lines_.value(2, Item), QStringLiteral("LAST"));
}

TEST_F(DataGridEditingTest, FocusLeavingForAControlThatDoesNotValidateKeepsTheEdits)
{
    typeInto(0, Item, QStringLiteral("K"));
    // The button was set not to cause validation in SetUp, so the row stays pending. It is written
    // once the focus goes to a field that does validate.
    uidriver::click(cancel_);
    EXPECT_TRUE(grid_->isRowDirty());
    EXPECT_EQ(lines_.value(0, Item), QStringLiteral("I0"));
    uidriver::click(after_);
    EXPECT_FALSE(grid_->isRowDirty());
    EXPECT_EQ(lines_.value(0, Item), QStringLiteral("K"));
}

TEST_F(DataGridEditingTest, LinesClearedWhileACellIsTypedLeaveTheFocusInTheGrid)
{
    grid_->addKeyFilter([this](QKeyEvent* event) {
        if (event->key() != Qt::Key_F5)
            return false;
        // Takes away the line under the open editor, from inside the handling of one of its keys.
        // The focus must fall back to the grid and not to another control.
        lines_.setDims(0, Count);
        return true;
    });
    typeInto(1, Item, QStringLiteral("AB"));
    // Set up after the typing, so it sees only what F5 causes. Losing the lines leaves no current
    // row and is not reported as a move.
    QSignalSpy moved(grid_, &DataGrid::rowColChanged);
    uidriver::press(Qt::Key_F5);
    EXPECT_EQ(QApplication::focusWidget(), grid_);
    EXPECT_EQ(grid_->currentRow(), -1);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(DataGridEditingTest, DeleteAsksFirstAndMovesTheRowsBelowUp)
{
    grid_->setAllowDelete(true);
    bool allow = false;
    grid_->setBeforeDelete([&] { return allow; });
    QSignalSpy deleted(grid_, &DataGrid::afterDelete);
    ASSERT_TRUE(grid_->setCurrentCell(1, Item));
    uidriver::press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(lines_.rowCount(), 3);

    allow = true;
    uidriver::press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(deleted.count(), 1);
    ASSERT_EQ(lines_.rowCount(), 2);
    EXPECT_EQ(lines_.value(0, Item), QStringLiteral("I0"));
    // I1 is gone and I2 has moved from row 2 to row 1.
    EXPECT_EQ(lines_.value(1, Item), QStringLiteral("I2"));
    EXPECT_EQ(grid_->model()->rowCount(), 2);
}

TEST_F(DataGridEditingTest, DeletingIsOffUntilAllowed)
{
    ASSERT_TRUE(grid_->setCurrentCell(0, Item));
    EXPECT_FALSE(grid_->deleteCurrentRow());
    EXPECT_EQ(lines_.rowCount(), 3);
}

TEST_F(DataGridEditingTest, TheCellButtonReportsItsColumn)
{
    auto columns = grid_->gridModel()->columns();
    // Title has a button too but cannot become the current cell, so Item gets one for this test.
    columns[Item].button = true;
    grid_->setColumns(columns);
    QSignalSpy pressed(grid_, &DataGrid::buttonClicked);
    ASSERT_TRUE(grid_->setCurrentCell(0, Item));
    const QRect cell = grid_->visualRect(grid_->model()->index(0, Item));
    uidriver::click(grid_->viewport(), Qt::LeftButton, widgets::GridDelegate::buttonRect(cell).center());
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), int(Item));
}

TEST_F(DataGridEditingTest, KeyFiltersSeeKeysTypedIntoTheEditor)
{
    grid_->addKeyFilter([this](QKeyEvent* event) {
        return grid_->currentColumn() == Item && event->text() == QStringLiteral("x");
    });
    typeInto(0, Item, QStringLiteral("1x2x"));
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(grid_->text(Item), QStringLiteral("12"));
    // Here x is the first key, the one that would open the editor, and the filter must stop it
    // there as well. Only the 9 is left.
    typeInto(0, Item, QStringLiteral("x9"));
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(grid_->text(Item), QStringLiteral("9"));
}

TEST_F(DataGridEditingTest, TypingInACellReportsEachChange)
{
    QSignalSpy edited(grid_, &DataGrid::cellEdited);
    typeInto(1, Qty, QStringLiteral("42"));
    // One signal for each key: 4, then 2.
    ASSERT_EQ(edited.count(), 2);
    EXPECT_EQ(edited.at(1).at(0).toInt(), int(Qty));
}

TEST_F(DataGridEditingTest, ColumnsAlignAndFormatTheirCells)
{
    auto columns = grid_->gridModel()->columns();
    columns[Qty].formatWith([](const QVariant& value) { return widgets::cellDecimal(value).format(2); });
    columns[Locked].align(Qt::AlignRight);
    grid_->setColumns(columns);
    const QAbstractItemModel* model = grid_->model();
    // Writing to the array after attaching is enough for the model to show the new value. The
    // formatter shapes only the text shown, turning 1250 into 1,250.00.
    lines_.setValue(0, Qty, widgets::decimalCell(core::Decimal(1250)));
    EXPECT_EQ(model->index(0, Qty).data().toString(), QStringLiteral("1,250.00"));
    EXPECT_EQ(model->index(0, Qty).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model->index(0, Item).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignLeft | Qt::AlignVCenter);
    // An alignment given by align is used as it stands, without the vertical centring that the
    // other columns get.
    EXPECT_EQ(model->index(0, Locked).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight);
    EXPECT_EQ(model->index(0, Flag).data().toString(), QString());
}

TEST_F(DataGridEditingTest, ADropDownCellTakesOneOfItsItems)
{
    auto columns = grid_->gridModel()->columns();
    columns[Item] = widgets::GridColumn::dropDown(QStringLiteral("Unit"), {QStringLiteral("PCS"), QStringLiteral("BOX")});
    grid_->setColumns(columns);
    ASSERT_TRUE(grid_->setCurrentCell(0, Item));
    // F2 opens the list without typing anything, and the focus then sits in the combo box that
    // edits the cell.
    uidriver::press(Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(1);
    uidriver::press(Qt::Key_Return);
    EXPECT_EQ(grid_->text(Item), QStringLiteral("BOX"));
    EXPECT_EQ(grid_->currentColumn(), int(Qty));
}

TEST(DataGridEmpty, EveryKeyOnAGridWithoutLinesIsSafe)
{
    // From a bare grid without columns or array up to one with both and an adding row. The first
    // column is hidden, so the first cell that can be reached is not column 0.
    const struct {
        bool columns;
        bool array;
        bool addNew;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {true, true, true}};
    const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Tab, {}},     {Qt::Key_Backtab, {}}, {Qt::Key_Return, {}},  {Qt::Key_Home, {}},
        {Qt::Key_End, {}},     {Qt::Key_Home, Qt::ControlModifier},          {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_Up, {}},      {Qt::Key_Down, {}},    {Qt::Key_Left, {}},    {Qt::Key_Right, {}},
        {Qt::Key_PageUp, {}},  {Qt::Key_PageDown, {}}, {Qt::Key_Escape, {}}, {Qt::Key_Delete, Qt::ControlModifier},
        {Qt::Key_Space, {}},   {Qt::Key_F2, {}},      {Qt::Key_A, {}},       {Qt::Key_Down, {}},
    };
    for (const auto& c : cases) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* grid = new DataGrid(&window);
        layout->addWidget(grid);
        layout->addWidget(new QLineEdit(&window));
        widgets::ClsGrid lines;
        if (c.columns)
            grid->setColumns({widgets::GridColumn::text(QStringLiteral("Code")).hide(),
                              widgets::GridColumn::checkBox(QStringLiteral("Flag"))});
        grid->setAllowAddNew(c.addNew);
        grid->setAllowDelete(true);
        if (c.array) {
            lines.setDims(0, 2);
            lines.attach(grid);
        }
        ASSERT_TRUE(uidriver::showActive(window));
        for (const auto& [key, modifiers] : keys) {
            // Tab and others may have moved the focus to the field below, so the grid gets it back
            // before each key.
            grid->setFocus();
            uidriver::press(key, modifiers);
        }
        // The line count is read after the keys, so a line they stored is counted too. An adding
        // row is expected only with an array attached and adding allowed: with no lines, the last
        // case gives 0 + 1 = 1.
        EXPECT_EQ(grid->model()->rowCount(), std::max(lines.rowCount(), 0) + (c.array && c.addNew ? 1 : 0))
            << c.columns << c.array << c.addNew;
    }
}

TEST_F(DataGridEditingTest, RowColChangeGivesTheCellLeft)
{
    ASSERT_TRUE(grid_->setCurrentCell(0, Item));
    QSignalSpy moved(grid_, &DataGrid::rowColChanged);
    uidriver::press(Qt::Key_Down);
    ASSERT_EQ(moved.count(), 1);
    // The signal carries the cell that was left, (0, Item), and not the one reached in row 1.
    EXPECT_EQ(moved.at(0).at(0).toInt(), 0);
    EXPECT_EQ(moved.at(0).at(1).toInt(), int(Item));
}

// A check after a cell's change shows a message: the message window takes
// the activation while the grid moves on to the next cell, and the window
// manager gives the activation back to the screen only afterwards.
TEST(DataGridActivation, TheCellTypedInKeepsTheFocusWhenTheWindowIsActivatedAgain)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QPushButton(QStringLiteral("New"), &window);
    auto* grid = new DataGrid(&window);
    layout->addWidget(first);
    layout->addWidget(grid);
    using widgets::GridColumn;
    grid->setColumns({GridColumn::text(QStringLiteral("Item")), GridColumn::text(QStringLiteral("Qty."))});
    widgets::ClsGrid lines;
    lines.setDims(1, 2);
    lines.attach(grid);
    ASSERT_TRUE(uidriver::showActive(window));

    QWidget message;
    message.resize(200, 80);
    QObject::connect(grid, &DataGrid::afterColUpdate, grid, [&](int col) {
        // Column 0 alone shows the message, so later changes in column 1 do not bring it up again.
        if (col != 0)
            return;
        // This happens while the grid is still handling Tab, so the move to column 1 is completed
        // with another window active.
        EXPECT_TRUE(uidriver::showActive(message));
        message.hide();
    });
    ASSERT_TRUE(uidriver::typeInCell(grid, 0, 0, QStringLiteral("I1")));
    uidriver::press(Qt::Key_Tab);
    // Stands in for the window manager giving the activation back after the move is done.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    uidriver::type(QStringLiteral("7"));
    auto* typedInto = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(typedInto, nullptr);
    // The key must have reached an editor inside the grid and not the button, which comes first in
    // the window.
    EXPECT_TRUE(grid->isAncestorOf(typedInto));
    EXPECT_EQ(typedInto->text(), QStringLiteral("7"));
}

}  // namespace
