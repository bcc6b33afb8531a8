/*
 * Fills a table of 1000 rows on the backend under test, hands an executed query over it to a
 * DataGrid, and checks how the rows reach the grid, where Ctrl+End lands and that cells refuse
 * changes. The rows arrive through the model's canFetchMore and fetchMore, so the row count grows
 * as they are fetched.
 */
#include "qt_print.h"
#include "support/backend_fixture.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "widgets/data_grid.h"
#include "widgets/query_source.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::BackendTest;

// A lookup list in a grid: the rows of a query, read in steps.
class DataGridQueryTest : public BackendTest {
protected:
    static constexpr int kRows = 1000;

    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be asked
        // for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::execute(connection(), QStringLiteral("CREATE TABLE items (code VARCHAR(20), title VARCHAR(50))"));
        db::Query insert(connection(), QStringLiteral("INSERT INTO items (code, title) VALUES (?, ?)"));
        // Padding makes text order match number order: 7 is stored as 0007 and so comes at row 7
        // of the sorted result.
        for (int i = 0; i < kRows; ++i)
            insert.exec({QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Item %1").arg(i)});
    }

    db::Query itemsQuery()
    {
        db::Query query(connection(), QStringLiteral("SELECT code, title FROM items ORDER BY code"));
        query.exec();
        return query;
    }
};

TEST_P(DataGridQueryTest, ReadsTheRowsInStepsAsTheyAreNeeded)
{
    widgets::DataGrid grid;
    grid.setQuery(itemsQuery());
    QAbstractItemModel* model = grid.model();
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString().toLower(), QStringLiteral("code"));
    EXPECT_LT(model->rowCount(), kRows);
    while (model->canFetchMore({}))
        model->fetchMore({});
    ASSERT_EQ(model->rowCount(), kRows);
    EXPECT_EQ(grid.value(0, 0).toString(), QStringLiteral("0000"));
    EXPECT_EQ(grid.value(kRows - 1, 1).toString(), QStringLiteral("Item 999"));
}

TEST_P(DataGridQueryTest, CtrlEndGoesToTheLastRowOfTheResult)
{
    widgets::DataGrid grid;
    grid.setQuery(itemsQuery());
    // One step, not a loop to the end: the key itself has to reach row 999.
    grid.model()->fetchMore({});
    ASSERT_TRUE(grid.setCurrentCell(0, 0));
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.currentRow(), kRows - 1);
    EXPECT_EQ(grid.text(0), QStringLiteral("0999"));
}

TEST_P(DataGridQueryTest, AQueryResultIsReadOnly)
{
    widgets::DataGrid grid;
    grid.setAllowAddNew(true);
    grid.setQuery(itemsQuery());
    grid.model()->fetchMore({});
    // Adding was allowed before the query was set, yet the last row must still be a row of data.
    EXPECT_FALSE(grid.isAddRow(grid.model()->rowCount() - 1));
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
    ASSERT_TRUE(grid.setCurrentCell(0, 1));
    EXPECT_FALSE(grid.setValue(1, QStringLiteral("changed")));
    EXPECT_EQ(grid.text(1), QStringLiteral("Item 0"));
}

KESTRIX_BOTH_BACKENDS(DataGridQueryTest);

}  // namespace
