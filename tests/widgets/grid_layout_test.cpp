/*
 * Checks how a grid's column widths are saved, read back and turned into pixels. The fixture
 * attaches a line store to a grid, saveColumnWidths writes under a key built by GridLayoutStore,
 * and storedValue reads the result without going through the grid. Widths are set and saved in
 * twips, while the width on screen can be larger, because headings, fonts and some kinds of column
 * ask for more room. The last test covers the height a grid asks for.
 */
#include "platform/settings_temp_config.h"
#include "qt_print.h"
#include "support/widget_driver.h"

#include "platform/settings/registry_value.h"
#include "widgets/cls_grid.h"
#include "widgets/data_grid.h"
#include "widgets/grid_layout_store.h"
#include "widgets/twips.h"

#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

using widgets::GridLayoutStore;

// Goes straight to the stored value, so the tests see what was written and not just what the grid
// makes of it. A name that was never written gives an empty string.
QString storedValue(const QString& keyPath, const QString& name)
{
    platform::RegistryValue value;
    value.setRoot(platform::RegistryValue::CurrentUser);
    value.setKeyPath(keyPath);
    value.setValueName(name);
    return value.value();
}

class GridLayoutTest : public TempConfig {
protected:
    // Gives the grid two visible columns and a hidden third, with no rows, since the width tests
    // need columns only. The three columns of setDims match the three set on the grid.
    void showLines(widgets::DataGrid& grid)
    {
        using widgets::GridColumn;
        grid.setColumns({GridColumn::text(QStringLiteral("A")), GridColumn::text(QStringLiteral("B")),
                         GridColumn::text(QStringLiteral("C")).hide()});
        lines_.setDims(0, 3);
        lines_.attach(&grid);
    }

    // A fixture member, so it outlives the grids it is attached to, which are locals of the test
    // bodies.
    widgets::ClsGrid lines_;
};

TEST_F(GridLayoutTest, GridKeysLiveUnderTheSuitesSettingsKeys)
{
    EXPECT_EQ(GridLayoutStore::kestrixKey(QStringLiteral("ICRECCols")),
              QStringLiteral("SOFTWARE\\Kestrix\\Settings\\ICRECCols"));
    EXPECT_EQ(GridLayoutStore::tolvaneKey(QStringLiteral("JVColumns")),
              QStringLiteral("SOFTWARE\\TolvaneERP\\Settings\\JVColumns"));
}

TEST_F(GridLayoutTest, WidthsAreSavedInTwipsPerColumnAndRestored)
{
    const QString key = GridLayoutStore::tolvaneKey(QStringLiteral("JVColumns"));
    widgets::DataGrid first;
    showLines(first);
    first.setColumnWidthTwips(0, 1500);
    first.setColumnWidthTwips(1, 720);
    first.setColumnWidthTwips(2, 2400);
    first.saveColumnWidths(key);
    EXPECT_EQ(storedValue(key, QStringLiteral("Col0")), QStringLiteral("1500"));
    EXPECT_EQ(storedValue(key, QStringLiteral("Col1")), QStringLiteral("720"));
    // A hidden column keeps its width, for the day it is shown.
    EXPECT_EQ(storedValue(key, QStringLiteral("Col2")), QStringLiteral("2400"));
    // The same layout name under the other root must stay empty: the two roots do not share
    // widths.
    EXPECT_EQ(storedValue(GridLayoutStore::kestrixKey(QStringLiteral("JVColumns")), QStringLiteral("Col0")),
              QString());

    widgets::DataGrid second;
    showLines(second);
    second.loadColumnWidths(key);
    EXPECT_EQ(second.columnWidthTwips(0), 1500);
    EXPECT_EQ(second.columnWidthTwips(1), 720);
    // The column is shown first, so the check covers the width it takes up once visible, not just
    // a remembered number.
    second.setColumnHidden(2, false);
    EXPECT_EQ(second.columnWidthTwips(2), 2400);
}

TEST_F(GridLayoutTest, MissingZeroOrUnreadableWidthsGiveAThousandTwipsOthersTheNumberTheyBeginWith)
{
    // Col0 is never written and stands for the missing width. The others hold a zero, a word, a
    // plain number and a number with a unit after it.
    const QString key = GridLayoutStore::kestrixKey(QStringLiteral("TESTCols"));
    GridLayoutStore store(key);
    platform::RegistryValue value;
    value.setKeyPath(key);
    value.setValueName(QStringLiteral("Col1"));
    value.setValue(QStringLiteral("0"));
    value.save();
    value.setValueName(QStringLiteral("Col2"));
    value.setValue(QStringLiteral("wide"));
    value.save();
    value.setValueName(QStringLiteral("Col3"));
    value.setValue(QStringLiteral("870"));
    value.save();
    value.setValueName(QStringLiteral("Col4"));
    value.setValue(QStringLiteral("1200px"));
    value.save();
    // One width per column in the order Col0 to Col4: the first three fall back to 1000, "870" is
    // taken as it is, and "1200px" gives 1200 from its leading digits.
    EXPECT_EQ(store.load(5), (QList<int>{1000, 1000, 1000, 870, 1200}));
}

TEST_F(GridLayoutTest, LockedNumberMaskedAndCappedColumnsShowTheirCellsWholeTypedOnesKeepTheirWidth)
{
    using widgets::GridColumn;
    // Columns 0 and 2 hold the same long date at the same 300 twips, so the lock on column 0 is
    // the one thing that can explain their different widths.
    widgets::DataGrid grid;
    grid.resize(600, 300);
    grid.setColumns({GridColumn::text(QStringLiteral("Due"), 300).lock(), GridColumn::numeric(QStringLiteral("Amt"), 300),
                     GridColumn::text(QStringLiteral("Note"), 300),
                     GridColumn::text(QStringLiteral("Code"), 300).mask(QStringLiteral("99-99-99-9999;_")),
                     GridColumn::text(QStringLiteral("Item"), 300).limitTo(13)});
    const QString date = QStringLiteral("Wednesday, 26 January 2028");
    const QString amount = QStringLiteral("1,234,567,890.00");
    const QString code = QStringLiteral("20-01-05-0003");
    lines_.setDims(2, 5);
    for (int row = 0; row < 2; ++row) {
        lines_.setValue(row, 0, date);
        lines_.setValue(row, 1, amount);
        lines_.setValue(row, 2, date);
        lines_.setValue(row, 3, code);
        lines_.setValue(row, 4, code);
    }
    lines_.attach(&grid);
    uidriver::showActive(grid);
    const QFontMetrics metrics(grid.font());
    // Strictly greater, because the cell needs some room beyond the bare text.
    EXPECT_GT(grid.columnWidth(0), metrics.horizontalAdvance(date));
    EXPECT_GT(grid.columnWidth(1), metrics.horizontalAdvance(amount));
    EXPECT_GT(grid.columnWidth(3), metrics.horizontalAdvance(code));
    EXPECT_GT(grid.columnWidth(4), metrics.horizontalAdvance(code));
    // The plain column follows its twips, but is not narrower than its heading needs, hence the
    // larger of the two.
    EXPECT_EQ(grid.columnWidth(2), std::max(widgets::DesignUnits(&grid).across(300),
                                            grid.horizontalHeader()->sectionSizeHint(2)));
    // Widened for its cells, a column still reports and saves the width it was given.
    EXPECT_EQ(grid.columnWidthTwips(0), 300);

    // A larger font widens the columns by their twips.
    QFont larger = grid.font();
    // The expected width is worked out again after the font change, because DesignUnits is built
    // from the grid and gives other pixels for the same 300 twips.
    larger.setPointSizeF(larger.pointSizeF() * 2);
    grid.setFont(larger);
    EXPECT_EQ(grid.columnWidth(2), std::max(widgets::DesignUnits(&grid).across(300),
                                            grid.horizontalHeader()->sectionSizeHint(2)));
    EXPECT_GT(grid.columnWidth(0), QFontMetrics(larger).horizontalAdvance(date));
    EXPECT_EQ(grid.columnWidthTwips(2), 300);
}

TEST_F(GridLayoutTest, AGridKeepsRoomForItsHeadingAndTheRowsAsked)
{
    widgets::DataGrid grid;
    showLines(grid);
    grid.setMinimumRows(12);
    // A lower bound only, so the grid may add room of its own around the heading and the twelve
    // rows.
    EXPECT_GE(grid.minimumSizeHint().height(),
              grid.horizontalHeader()->sizeHint().height() + 12 * grid.verticalHeader()->defaultSectionSize());
}

}  // namespace
