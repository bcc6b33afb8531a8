/*
 * Covers the binding between a list of plain structs and an editable grid. Each column pairs a
 * look with a getter and a setter for one field: the getter fills the cell, and the setter reads
 * the typed text back into the field. Typed cells are held by the grid and reach the struct when
 * the row or the grid is left, so the tests type, move away and then inspect the lines. The last
 * tests cover either side being destroyed first, and columns that are shown but not written back.
 */
#include "qt_print.h"
#include "support/decimal_literal.h"
#include "support/widget_driver.h"

#include "widgets/cell_value.h"
#include "widgets/data_grid.h"
#include "widgets/typed_lines.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <array>
#include <optional>

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using widgets::GridColumn;
using widgets::lineColumn;

// The fields differ in type so that each kind of cell conversion is exercised: text, decimal,
// array element, optional, flag and whole number.
struct PackedLine {
    QString item;
    Decimal qty;
    std::array<Decimal, 2> rates{};
    std::optional<Decimal> discount;
    bool gift = false;
    int bags = 0;
};

PackedLine packed(const QString& item, Decimal qty = {})
{
    PackedLine line;
    line.item = item;
    line.qty = qty;
    return line;
}

// The values are grid column indexes and must follow the order in which packedColumns builds the
// columns. The last one is the count, 7.
enum PackedCol { PackedItem, PackedQty, Rate1, Rate2, Discount, Gift, Bags, PackedCount };

QList<widgets::LineColumn<PackedLine>> packedColumns()
{
    QList<widgets::LineColumn<PackedLine>> columns{
        lineColumn<PackedLine>(GridColumn::text("Item"), &PackedLine::item),
        lineColumn<PackedLine>(GridColumn::numeric("Qty."), &PackedLine::qty),
    };
    // The accessor returns a reference from a generic lambda, so one function serves both reading
    // a const line and writing a mutable one. The index is captured by value because the lambda is
    // kept after the loop variable is gone.
    for (int k = 0; k < 2; ++k)
        columns << lineColumn<PackedLine>(GridColumn::numeric("").hide(),
                                          [k](auto& line) -> auto& { return line.rates[std::size_t(k)]; });
    columns << lineColumn<PackedLine>(GridColumn::numeric("Discount"), &PackedLine::discount)
            << lineColumn<PackedLine>(GridColumn::checkBox("Gift"), &PackedLine::gift)
            << lineColumn<PackedLine>(GridColumn::text("Bags"), &PackedLine::bags);
    return columns;
}

// Lines of a packing list behind a grid, in a window with a box after it.
class TypedLinesTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window_);
        grid_ = new widgets::DataGrid(&window_);
        after_ = new QLineEdit(&window_);
        layout->addWidget(grid_);
        layout->addWidget(after_);
        window_.resize(900, 400);
        // The columns are set before the lines are attached, so the grid has its layout when it
        // first shows them. Allowing new rows adds one blank row after the stored lines.
        grid_->setColumns(lines_.gridColumns());
        grid_->setAllowAddNew(true);
        grid_->setAllowDelete(true);
        lines_.setLines({{"Soap", Decimal(4), {Decimal(1), Decimal(2)}, std::nullopt, false, 1}, {"Oil", Decimal(2), {}, Decimal(5), true, 0}});
        lines_.attach(grid_);
        ASSERT_TRUE(uidriver::showActive(window_));
        grid_->setFocus();
    }

    void typeInto(int row, int col, const QString& text)
    {
        ASSERT_TRUE(grid_->setCurrentCell(row, col));
        uidriver::type(text);
    }

    QWidget window_;
    widgets::DataGrid* grid_ = nullptr;
    QLineEdit* after_ = nullptr;
    // Declared after the window, so it is destroyed first, while the grid owned by the window
    // still exists.
    widgets::TypedLines<PackedLine> lines_{packedColumns()};
};

TEST_F(TypedLinesTest, TheGridShowsTheLinesThroughTheGetters)
{
    EXPECT_EQ(grid_->model()->rowCount(), 3);  // and the new row
    EXPECT_EQ(grid_->model()->columnCount(), PackedCount);
    EXPECT_TRUE(grid_->isColumnHidden(Rate1));
    EXPECT_EQ(grid_->value(0, PackedQty), widgets::decimalCell(Decimal(4)));
    EXPECT_EQ(grid_->value(0, Rate2), widgets::decimalCell(Decimal(2)));
    // An optional without a value shows as blank and not as 0.
    EXPECT_EQ(widgets::cellText(grid_->value(0, Discount)), "");
    EXPECT_EQ(grid_->value(1, Discount), widgets::decimalCell(Decimal(5)));
    EXPECT_EQ(grid_->value(1, Gift), QVariant(true));
    EXPECT_EQ(widgets::cellText(grid_->value(0, Bags)), "1");
}

// What a typed cell stores, by the field's type, once the row is left.
struct TypedCell {
    PackedCol col;
    const char* typed;
    std::function<bool(const PackedLine&)> stored;
    const char* what;
};

TEST_F(TypedLinesTest, EachSetterReadsItsCellOnceByItsRule)
{
    // The cases run in turn on row 0, so a later quantity replaces an earlier one. Reading stops
    // at the first character that does not belong to the number: "12abc" stores 12, "2.5kg" stores
    // 2.5 and "3 bags" stores 3. With no number at all, "abc" stores 0.
    const TypedCell cases[] = {
        {PackedItem, "Ghee", [](const PackedLine& l) { return l.item == "Ghee"; }, "text as typed"},
        {PackedQty, "12abc", [](const PackedLine& l) { return l.qty == Decimal(12); }, "the number the text begins with"},
        {PackedQty, "2.5kg", [](const PackedLine& l) { return l.qty == dec("2.5"); }, "a fraction"},
        {PackedQty, "abc", [](const PackedLine& l) { return l.qty.isZero(); }, "no number reads as 0"},
        {Discount, "7", [](const PackedLine& l) { return l.discount == Decimal(7); }, "an optional number"},
        {Bags, "3 bags", [](const PackedLine& l) { return l.bags == 3; }, "a whole number"},
    };
    for (const TypedCell& c : cases) {
        typeInto(0, c.col, c.typed);
        // Moving to another row is what writes the held edit into the line; before that the struct
        // is unchanged.
        uidriver::press(Qt::Key_Down);
        EXPECT_TRUE(c.stored(lines_.line(0))) << c.what;
    }
}

TEST_F(TypedLinesTest, AnEmptiedOptionalCellStoresNothing)
{
    // Typing and then erasing leaves the cell edited but empty, in place of the 5 it held. That
    // must store no value instead of 0.
    typeInto(1, Discount, "1");
    uidriver::press(Qt::Key_Backspace);
    uidriver::press(Qt::Key_Up);
    EXPECT_EQ(lines_.line(1).discount, std::nullopt);
}

TEST_F(TypedLinesTest, ANewRowBecomesATypedLineAndADeletedOneGoes)
{
    // Two cells are typed but one signal is expected, because the row is written as a whole when
    // it is left.
    QSignalSpy written(grid_, &widgets::DataGrid::afterUpdate);
    // Row 2 is the blank new row after the two stored lines.
    typeInto(2, PackedItem, "Rice");
    uidriver::press(Qt::Key_Tab);
    uidriver::type("9x");
    uidriver::press(Qt::Key_Up);
    ASSERT_EQ(lines_.lines().size(), 3u);
    EXPECT_EQ(lines_.line(2).item, "Rice");
    EXPECT_EQ(lines_.line(2).qty, Decimal(9));
    EXPECT_EQ(written.count(), 1);

    ASSERT_TRUE(grid_->setCurrentCell(0, PackedItem));
    uidriver::press(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(lines_.lines().size(), 2u);
    EXPECT_EQ(lines_.line(0).item, "Oil");
}

TEST_F(TypedLinesTest, TheLineInEditCarriesTheHeldEditsAndShowsBack)
{
    typeInto(0, PackedQty, "6");
    uidriver::press(Qt::Key_Tab);
    // Gives a copy of the stored line with the held edits applied, so a screen can calculate from
    // what is being typed. Changing the copy affects nothing until it is shown back.
    PackedLine line = lines_.lineInEdit(*grid_);
    EXPECT_EQ(line.qty, Decimal(6));
    EXPECT_EQ(lines_.line(0).qty, Decimal(4));  // not yet written

    line.rates[1] = Decimal(8);
    lines_.showInEdit(*grid_, line);
    // With one argument, value reads the row in edit, where the new rate is now a held edit like
    // the typed quantity.
    EXPECT_EQ(grid_->value(Rate2), widgets::decimalCell(Decimal(8)));
    // Moving the focus out of the grid writes the row, storing the typed 6 and the calculated 8
    // together.
    after_->setFocus();
    EXPECT_EQ(lines_.line(0).rates[1], Decimal(8));
    EXPECT_EQ(lines_.line(0).qty, Decimal(6));
}

TEST_F(TypedLinesTest, ReplacedAndChangedLinesAreShownAtOnce)
{
    lines_.change(1, [](PackedLine& line) { line.item = "Mustard oil"; });
    EXPECT_EQ(grid_->value(1, PackedItem), QVariant("Mustard oil"));
    lines_.setLines({packed("Tea", Decimal(1))});
    // One line and the blank new row. After clear the new row alone remains.
    EXPECT_EQ(grid_->model()->rowCount(), 2);
    EXPECT_EQ(grid_->value(0, PackedItem), QVariant("Tea"));
    lines_.clear();
    EXPECT_EQ(grid_->model()->rowCount(), 1);
}

TEST_F(TypedLinesTest, SortingOrdersNumbersByValueAndTextIgnoringCase)
{
    // By value the quantities order as 1, 9, 10, 10; compared as text, 10 would come before 9. The
    // two lines with 10 show that the sort is stable: "b" stays ahead of "c".
    lines_.setLines({packed("b", Decimal(10)), packed("A", Decimal(9)), packed("c", Decimal(10)), packed("a", Decimal(1))});
    lines_.sortRows(PackedQty);
    QStringList order;
    for (const PackedLine& line : lines_.lines())
        order << line.item;
    EXPECT_EQ(order, (QStringList{"a", "A", "b", "c"}));  // equal quantities keep their order
    lines_.sortRows(PackedItem, Qt::DescendingOrder);
    EXPECT_EQ(lines_.line(0).item, "c");
    EXPECT_EQ(grid_->value(0, PackedItem), QVariant("c"));
}

TEST(TypedLinesDetached, LinesOutliveNoGridAndAGridOutlivesNoLines)
{
    // Owned by pointer so that the test can choose which side ends first. Adding is not switched
    // on here, so the row counts have no blank row in them.
    auto grid = std::make_unique<widgets::DataGrid>();
    {
        widgets::TypedLines<PackedLine> lines(packedColumns());
        grid->setColumns(lines.gridColumns());
        lines.setLines({packed("Soap")});
        lines.attach(grid.get());
        EXPECT_EQ(grid->model()->rowCount(), 1);
    }
    // The lines have just gone out of scope while attached. The grid must let go of them and show
    // no rows, or it would read destroyed data.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    widgets::TypedLines<PackedLine> kept(packedColumns());
    kept.setLines({packed("Oil")});
    kept.attach(grid.get());
    // The opposite order: the grid goes first, and replacing the lines afterwards must not reach
    // for it.
    grid.reset();
    kept.setLines({packed("Tea")});
    EXPECT_EQ(kept.lines().size(), 1u);
}

}  // namespace

namespace {

// A read-only grid's column shows what its function makes of a line; what
// the grid holds is never written back into the line.
TEST(ShownColumn, ShowsTheLineAndWritesNothingBack)
{
    // The getter builds one text from two fields, so there is no single field to write back to.
    // Item "Soap" with quantity 4 shows as "Soap x4".
    const widgets::LineColumn<PackedLine> label = widgets::shownColumn<PackedLine>(
        GridColumn::text("Label").lock(), [](const PackedLine& line) { return line.item + " x" + line.qty.toPlainString(); });
    PackedLine line = packed("Soap", Decimal(4));
    EXPECT_EQ(label.get(line), QVariant("Soap x4"));
    // The setter can be called like that of an ordinary column, but it leaves the line as it was.
    label.set(line, QString("Oil x2"));
    EXPECT_EQ(line.item, "Soap");
    EXPECT_EQ(line.qty, Decimal(4));
    EXPECT_TRUE(label.look.locked);
}

}  // namespace
