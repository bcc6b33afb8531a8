/*
 * Checks the keys that an add-on gives to the controls of a whole screen: Enter and the vertical
 * arrows move the focus, and "+" opens the modal calculator on a numeric field or grid cell. Two
 * fixtures build a window, one with single fields and one with a document grid, attach the add-on
 * once the controls exist, then show and activate the window so that focus works. Key events go
 * straight to a widget. The calculator runs its own event loop inside the "+" key press, so the
 * steps for it are queued on a zero timer beforehand.
 */
#include "addon/calculator_window.h"
#include "addon/keyboard_addon.h"
#include "core/decimal.h"
#include "widgets/cell_value.h"
#include "widgets/cls_grid.h"
#include "widgets/data_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

using addon::CalculatorWindow;

// A screen with one field of each kind, in tab order, and the add-on
// attached to all of them.
class KeyboardAddonTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Qt's tab order follows the order in which the fields are created, and the tests rely on
        // it, so a new field changes the expected walks.
        auto* layout = new QVBoxLayout(&screen_);
        first_ = add<QLineEdit>(layout);
        amount_ = add<QLineEdit>(layout);
        // The alignment is what sets this box apart from first_, where "+" is typed as plain text.
        amount_->setAlignment(Qt::AlignRight);
        date_ = add<QDateEdit>(layout);
        combo_ = add<QComboBox>(layout);
        combo_->addItems({"One", "Two"});
        masked_ = add<QLineEdit>(layout);
        masked_->setInputMask("99-999");
        notes_ = add<QPlainTextEdit>(layout);
        last_ = add<QLineEdit>(layout);
        addon_.attachControls(screen_);
        screen_.show();
        // focusWidget() gives null while the application has no active window, so the screen is
        // activated and the pending events handled before a test sets the focus.
        QApplication::setActiveWindow(&screen_);
        QApplication::processEvents();
    }

    // The screen becomes the field's parent and deletes it, so the fixture's plain pointers own
    // nothing.
    template <class Field>
    Field* add(QVBoxLayout* layout)
    {
        auto* field = new Field(&screen_);
        layout->addWidget(field);
        return field;
    }

    static void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        // Looked up once, because the press may move the focus; the release still goes to the
        // widget that got the press.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
        QApplication::sendEvent(target, &release);
    }

    // Where the focus is, as the control that holds it (a date box's editor
    // counts as the date box).
    QWidget* focused() const
    {
        QWidget* focus = QApplication::focusWidget();
        // isAncestorOf is false for the widget itself, so a combo box that holds the focus
        // directly falls through to the last return, which gives the same pointer.
        for (QWidget* field : std::initializer_list<QWidget*>{date_, combo_})
            if (focus && field->isAncestorOf(focus))
                return field;
        return focus;
    }

    // Types "+" into the focused field; true when the calculator opened
    // (it is closed again at once, after `inside` has looked at it).
    bool plusOpensCalculator(std::function<void(CalculatorWindow&)> inside = {})
    {
        bool opened = false;
        // Queued before the key press, since an opened calculator keeps sendEvent from returning.
        // If none opens, the processEvents call below fires the timer while the captured locals
        // still exist; the modal check then fails and the result stays false.
        QTimer::singleShot(0, [&] {
            if (QApplication::activeModalWidget() != &CalculatorWindow::instance())
                return;
            opened = true;
            if (inside)
                inside(CalculatorWindow::instance());
            // `inside` may already have closed the window with "&Paste".
            if (CalculatorWindow::instance().isVisible())
                CalculatorWindow::instance().press("&Close");
        });
        key(Qt::Key_Plus, Qt::NoModifier, "+");
        QApplication::processEvents();
        return opened;
    }

    QWidget screen_;
    // Declared after screen_, so it is destroyed while the controls it is attached to still exist.
    addon::KeyboardAddon addon_;
    QLineEdit* first_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QDateEdit* date_ = nullptr;
    QComboBox* combo_ = nullptr;
    QLineEdit* masked_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLineEdit* last_ = nullptr;
};

TEST_F(KeyboardAddonTest, EnterAndDownMoveOnAndUpMovesBack)
{
    first_->setFocus();
    // Seven presses visit each field once, and the last one goes from last_ round to first_.
    for (QWidget* next : std::vector<QWidget*>{amount_, date_, combo_, masked_, notes_, last_, first_}) {
        key(Qt::Key_Return);
        EXPECT_EQ(focused(), next);
    }
    // Up in the first field goes round to the last; a combo box keeps its arrows.
    for (QWidget* previous : std::vector<QWidget*>{last_, notes_, masked_, combo_, combo_}) {
        key(Qt::Key_Up);
        EXPECT_EQ(focused(), previous);
    }
    first_->setFocus();
    for (QWidget* next : std::vector<QWidget*>{amount_, date_, combo_}) {
        key(Qt::Key_Down);
        EXPECT_EQ(focused(), next);
    }
}

TEST_F(KeyboardAddonTest, FieldsThatCannotTakeTheFocusArePassedOver)
{
    amount_->setEnabled(false);
    date_->hide();
    first_->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), combo_);
    // The combo box keeps Up for itself, so the walk backwards has to start again from masked_.
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), combo_);
    masked_->setFocus();
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), combo_);
}

TEST_F(KeyboardAddonTest, ArrowsWithAModifierAndTheComboArrowsKeepTheirMeaning)
{
    first_->setFocus();
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(focused(), first_);
    date_->setFocus();
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(focused(), date_);
    // Shift stops the arrow from moving the focus, but not Enter.
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(focused(), combo_);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), combo_);
    // The unmodified Down went to the combo box, which stepped from "One" at index 0 to "Two".
    EXPECT_EQ(combo_->currentIndex(), 1);
}

TEST_F(KeyboardAddonTest, EnterInAMultiLineBoxMovesOnWithoutALineBreak)
{
    notes_->setPlainText("first line");
    notes_->setFocus();
    // The "\r" is the text a real Enter carries, so a key that reached the box would show up as a
    // line break.
    key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(focused(), last_);
    EXPECT_EQ(notes_->toPlainText(), "first line");
}

TEST_F(KeyboardAddonTest, AFieldsTextIsSelectedWhenItGetsTheFocus)
{
    last_->setText("abc");
    first_->setFocus();
    key(Qt::Key_Up);
    // Lets events posted by the focus change run before the selection is read.
    QApplication::processEvents();
    EXPECT_EQ(last_->selectedText(), "abc");
}

TEST_F(KeyboardAddonTest, PlusOpensTheCalculatorOnlyInARightAlignedNumericBox)
{
    amount_->setText("12.50");
    amount_->setFocus();
    QString shown;
    EXPECT_TRUE(plusOpensCalculator([&](CalculatorWindow& window) { shown = window.engine().display(); }));
    EXPECT_EQ(shown, "12.50");
    EXPECT_EQ(amount_->text(), "12.50");

    // An empty box counts as numeric, so the calculator opens there too and its result is pasted
    // in.
    amount_->clear();
    amount_->setFocus();
    EXPECT_TRUE(plusOpensCalculator([](CalculatorWindow& window) {
        window.press("7");
        window.press("&Paste");
    }));
    EXPECT_EQ(amount_->text(), "7");

    amount_->setText("1,250");
    // Puts the cursor at the end and drops the selection; a selected text would be replaced by the
    // "+" instead of getting it appended. The comma makes "1,250" no number, so the key is typed.
    amount_->end(false);
    EXPECT_FALSE(plusOpensCalculator());
    EXPECT_EQ(amount_->text(), "1,250+");

    first_->setText("12");
    first_->setFocus();
    first_->end(false);
    EXPECT_FALSE(plusOpensCalculator());
    EXPECT_EQ(first_->text(), "12+");

    amount_->setText("5");
    // Read-only stops both outcomes: no calculator opens and no "+" is typed, although "5" is
    // numeric.
    amount_->setReadOnly(true);
    amount_->setFocus();
    EXPECT_FALSE(plusOpensCalculator());
    EXPECT_EQ(amount_->text(), "5");
}

TEST_F(KeyboardAddonTest, AttachingTwiceActsOnce)
{
    // SetUp has attached the add-on already; if a second call doubled the handling, one Enter
    // would go past amount_.
    addon_.attachControls(screen_);
    first_->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), amount_);
}

// A document grid with an item column and a right-aligned amount column.
class GridAddonTest : public testing::Test {
protected:
    void SetUp() override
    {
        grid_ = new widgets::DataGrid(&screen_);
        widgets::GridColumn item;
        item.caption = "Item";
        widgets::GridColumn amount;
        amount.caption = "Amount";
        // The kind marks the column in which "+" opens the calculator; the item column keeps its
        // default and takes the key as text.
        amount.kind = widgets::ColumnKind::Numeric;
        grid_->setColumns({item, amount});
        lines_.setDims(1, 2);
        lines_.setValue(0, 0, "Nails");
        lines_.setValue(0, 1, widgets::decimalCell(core::Decimal(25)));
        lines_.attach(grid_);
        auto* layout = new QVBoxLayout(&screen_);
        layout->addWidget(grid_);
        addon_.attachControls(screen_);
        screen_.show();
        QApplication::setActiveWindow(&screen_);
        grid_->setFocus();
        QApplication::processEvents();
    }

    // Unlike the helper for single fields, this one does not close the calculator, so `inside` has
    // to do it or the key press never returns.
    bool plusInCell(int col, std::function<void(CalculatorWindow&)> inside)
    {
        grid_->setCurrentCell(0, col);
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (QApplication::activeModalWidget() != &CalculatorWindow::instance())
                return;
            opened = true;
            inside(CalculatorWindow::instance());
        });
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, "+");
        QApplication::sendEvent(grid_, &press);
        QApplication::processEvents();
        return opened;
    }

    QWidget screen_;
    widgets::DataGrid* grid_ = nullptr;
    widgets::ClsGrid lines_;
    addon::KeyboardAddon addon_;
};

TEST_F(GridAddonTest, PlusInANumericColumnPastesIntoTheCellAndWritesTheRow)
{
    QString shown;
    EXPECT_TRUE(plusInCell(1, [&](CalculatorWindow& window) {
        shown = window.engine().display();
        // Empties the display of the 25 it opened with, so that 3 and 0 make 30.
        window.press("C");
        window.press("3");
        window.press("0");
        window.press("&Paste");
    }));
    EXPECT_EQ(shown, "25");
    // Read from lines_ and not from the grid, which shows that the paste reached the row behind
    // the cell.
    EXPECT_EQ(widgets::cellDecimal(lines_.value(0, 1)), core::Decimal(30));
}

TEST_F(GridAddonTest, ClosingTheCalculatorLeavesTheCell)
{
    EXPECT_TRUE(plusInCell(1, [](CalculatorWindow& window) {
        window.press("9");
        window.press("&Close");
    }));
    EXPECT_EQ(widgets::cellDecimal(lines_.value(0, 1)), core::Decimal(25));
    EXPECT_FALSE(grid_->isRowDirty());
}

TEST_F(GridAddonTest, PlusInATextColumnIsTypedAsUsual)
{
    // The action runs only if a calculator does open, and closes it, so the test fails instead of
    // waiting.
    EXPECT_FALSE(plusInCell(0, [](CalculatorWindow& window) { window.press("&Close"); }));
}

}  // namespace
