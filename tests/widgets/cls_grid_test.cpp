#include "qt_print.h"

#include "widgets/cls_grid.h"
#include "widgets/data_grid.h"

#include <gtest/gtest.h>

namespace {

using widgets::ClsGrid;

TEST(ClsGrid, ANewArrayHasNoStorage)
{
    ClsGrid array;
    EXPECT_EQ(array.rowCount(), 0);
    EXPECT_EQ(array.colCount(), 0);
    array.setValue(0, 0, 5);
    EXPECT_FALSE(array.value(0, 0).isValid());
}

TEST(ClsGrid, ZeroRowsStillLeaveOneStorageRow)
{
    ClsGrid array;
    array.setDims(0, 4);
    EXPECT_EQ(array.rowCount(), 0);
    EXPECT_EQ(array.colCount(), 4);
    array.setValue(0, 0, QStringLiteral("kept"));
    EXPECT_EQ(array.value(0, 0), QStringLiteral("kept"));
}

TEST(ClsGrid, ReadsAndWritesOutsideTheStorageAreIgnored)
{
    ClsGrid array;
    array.setDims(5, 8);
    array.setValue(4, 7, 47);
    EXPECT_EQ(array.value(4, 7), 47);
    for (const auto& [row, col] : {std::pair{5, 0}, {0, 8}, {-1, 0}, {0, -1}}) {
        array.setValue(row, qint16(col), 1);
        EXPECT_FALSE(array.value(row, qint16(col)).isValid()) << row << "," << col;
    }
}

TEST(ClsGrid, NegativeCountsAreKeptOverAOneCellStorage)
{
    ClsGrid array;
    array.setDims(-3, -2);
    EXPECT_EQ(array.rowCount(), -3);
    EXPECT_EQ(array.colCount(), -2);
    array.setValue(0, 0, 1);
    EXPECT_EQ(array.value(0, 0), 1);
    array.setValue(0, 1, 1);
    EXPECT_FALSE(array.value(0, 1).isValid());
}

TEST(ClsGrid, SetDimsDiscardsEveryValue)
{
    ClsGrid array;
    array.setDims(2, 2);
    array.setValue(1, 1, QStringLiteral("old"));
    array.setDims(2, 2);
    EXPECT_FALSE(array.value(1, 1).isValid());
}

TEST(ClsGrid, TheAttachedGridShowsTheArrayAndFollowsItsChanges)
{
    ClsGrid array;
    array.setDims(3, 2);
    array.setValue(2, 1, QStringLiteral("last"));
    widgets::DataGrid grid;
    array.attach(&grid);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->columnCount(), 2);
    EXPECT_EQ(grid.value(2, 1), QStringLiteral("last"));

    array.setValue(0, 0, QStringLiteral("new"));
    EXPECT_EQ(grid.value(0, 0), QStringLiteral("new"));
    array.setDims(1, 2);
    EXPECT_EQ(grid.model()->rowCount(), 1);
}

TEST(ClsGrid, AttachingNothingLeavesTheGridEmptyAndTheValuesKept)
{
    ClsGrid array;
    array.setDims(2, 2);
    array.setValue(1, 0, 10);
    widgets::DataGrid grid;
    array.attach(&grid);
    array.attach(nullptr);
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(array.value(1, 0), 10);
}

TEST(ClsGrid, AGridShowsOnlyTheArrayAttachedLast)
{
    ClsGrid first;
    ClsGrid second;
    first.setDims(1, 1);
    second.setDims(4, 1);
    widgets::DataGrid grid;
    first.attach(&grid);
    second.attach(&grid);
    first.setDims(9, 1);
    EXPECT_EQ(grid.model()->rowCount(), 4);
}

TEST(ClsGrid, AnArrayDestroyedFirstLeavesItsGridEmpty)
{
    widgets::DataGrid grid;
    {
        ClsGrid array;
        array.setDims(2, 1);
        array.attach(&grid);
    }
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

}  // namespace
