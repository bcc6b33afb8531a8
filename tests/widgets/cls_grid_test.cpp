/*
 * Checks an array of variants on its own and then as the source of a data grid. The first tests
 * pin down how the reported counts differ from the cells that can be used, and how a range of rows
 * is sorted on one column. The later ones read the grid's model, which has to follow writes, sorts
 * and resizes made through the array, and cover how the link between the two ends.
 */
#include "qt_print.h"

#include "widgets/cell_value.h"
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
    // Row 0 takes a value although the count is 0, so a count of zero does not mean that there are
    // no cells.
    array.setValue(0, 0, QStringLiteral("kept"));
    EXPECT_EQ(array.value(0, 0), QStringLiteral("kept"));
}

TEST(ClsGrid, ReadsAndWritesOutsideTheStorageAreIgnored)
{
    ClsGrid array;
    array.setDims(5, 8);
    array.setValue(4, 7, 47);
    EXPECT_EQ(array.value(4, 7), 47);
    // The last cell of 5 by 8 is (4, 7). Each pair steps just outside in one direction: row 5,
    // column 8, row -1, column -1.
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
    // The size is the same as before, yet the old text must go: setDims starts afresh even when
    // nothing seems to change.
    array.setDims(2, 2);
    EXPECT_FALSE(array.value(1, 1).isValid());
}

// Column 0 is sorted, column 1 tells the rows apart.
QStringList sortedTags(const QList<QVariant>& keys, qint32 first, qint32 last, Qt::SortOrder order)
{
    ClsGrid array;
    array.setDims(qint32(keys.size()), 2);
    for (qint32 row = 0; row < keys.size(); ++row) {
        array.setValue(row, 0, keys[row]);
        array.setValue(row, 1, QString(QChar(u'a' + row)));
    }
    array.sortRows(first, last, 0, order);
    QStringList tags;
    for (qint32 row = 0; row < array.rowCount(); ++row)
        tags.append(array.value(row, 1).toString());
    return tags;
}

TEST(ClsGrid, SortsARangeOfRowsOnOneColumn)
{
    const QList<QVariant> mixed = {QStringLiteral("pen"), widgets::decimalCell(core::Decimal(10)), 2,
                                   QStringLiteral("Box"), QStringLiteral("9.5"), QStringLiteral("box")};
    // Tags a to f follow the order of the list, so ascending gives 2, 9.5, 10, Box, box, pen,
    // which is c,e,b,d,f,a. Text that reads as a number ranks with the numbers. Descending is not
    // the plain reverse, since Box stays ahead of box. The range -4 to 99 is cut to rows 0 to 5.
    const struct {
        qint32 first;
        qint32 last;
        Qt::SortOrder order;
        const char* tags;
    } cases[] = {
        {0, 5, Qt::AscendingOrder, "c,e,b,d,f,a"},   // numbers by value, then text ignoring case
        {0, 5, Qt::DescendingOrder, "a,d,f,b,e,c"},  // equal texts keep their order
        {1, 3, Qt::AscendingOrder, "a,c,b,d,e,f"},
        {-4, 99, Qt::AscendingOrder, "c,e,b,d,f,a"},
        {3, 3, Qt::AscendingOrder, "a,b,c,d,e,f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sortedTags(mixed, c.first, c.last, c.order).join(u','), QLatin1String(c.tags))
            << c.first << ".." << c.last << " " << c.order;
    }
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
    // Only row 2 has text in column 1, so a descending sort brings it to row 0.
    array.sortRows(0, 2, 1, Qt::DescendingOrder);
    EXPECT_EQ(grid.value(0, 1), QStringLiteral("last"));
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

TEST(ClsGrid, ARowAddedUnderANegativeCountIsTheFirstRow)
{
    ClsGrid array;
    array.setDims(-2, 2);
    widgets::DataGrid grid;
    grid.setAllowAddNew(true);
    array.attach(&grid);
    // A count of -2 shows as no lines, which puts the adding row at 0. Committing it must give a
    // count of 1, not -1, and the model then has 2 rows: the stored line and a new adding row.
    ASSERT_TRUE(grid.setCurrentCell(0, 0));
    ASSERT_TRUE(grid.setValue(0, QStringLiteral("first")));
    ASSERT_TRUE(grid.commitRow());
    EXPECT_EQ(array.rowCount(), 1);
    EXPECT_EQ(array.value(0, 0), QStringLiteral("first"));
    EXPECT_EQ(grid.model()->rowCount(), 2);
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
