#include "support/backend_fixture.h"

#include "platform/db/column_conversion.h"
#include "platform/db/query.h"
#include "platform/db/row_cells.h"

#include <gtest/gtest.h>

namespace {

using CellKind = db::RowCells::Kind;
using testsupport::BackendTest;

class DbRowCells : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run(QStringLiteral("CREATE TABLE Cells (Id INTEGER PRIMARY KEY, Whole BIGINT, Amount NUMERIC(18, 4),"
                           " Ratio DOUBLE PRECISION, Word VARCHAR(20))"));
        run(QStringLiteral("INSERT INTO Cells VALUES (1, NULL, NULL, NULL, NULL), (2, 7, 12.5, 0.25, 'Soap'),"
                           " (3, -3, 0.3, 1.5, '42'), (4, 0, 123456789.1234, -2.75, ''),"
                           " (5, 9007199254740993, -0.0001, 0.1, '1.50')"));
    }
};

// Every cell, read as a text and as a number, is what the query's own
// reads give: NULL, whole numbers, numerics, doubles, sums, texts that are
// numbers and texts that are not.
TEST_P(DbRowCells, CellsReadAsTheQueryReadsThem)
{
    db::Query query(connection(), QStringLiteral("SELECT Whole, Amount, Ratio, Word, SUM(Amount) AS Total"
                                                 " FROM Cells GROUP BY Id, Whole, Amount, Ratio, Word ORDER BY Id"));
    query.exec();
    constexpr int kColumns = 5;
    db::RowCells texts(std::vector<CellKind>(kColumns, CellKind::Text));
    db::RowCells numbers(std::vector<CellKind>(kColumns, CellKind::Number));
    int rows = 0;
    while (query.next()) {
        ++rows;
        texts.read(query);
        numbers.read(query);
        for (int c = 0; c < kColumns; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << rows << ", column " << c);
            // A NULL is empty text on both back ends (PostgreSQL's own text
            // of a NULL number reads "0").
            EXPECT_EQ(texts.text(c), query.isNull(c) ? QString() : query.text(c));
            EXPECT_EQ(numbers.number(c), db::toDecimal(query.value(c)));
        }
    }
    EXPECT_EQ(rows, 5);
}

TEST_P(DbRowCells, ColumnsOfNoKindArePassedOver)
{
    db::Query query(connection(), QStringLiteral("SELECT Word, Amount FROM Cells WHERE Id = 2"));
    query.exec();
    ASSERT_TRUE(query.next());
    db::RowCells cells({CellKind::Skipped, CellKind::Number});
    cells.read(query);
    EXPECT_EQ(cells.text(0), QString());
    EXPECT_FALSE(cells.number(0));
    EXPECT_EQ(cells.number(1), core::Decimal::parse("12.5"));
}

KESTRIX_BOTH_BACKENDS(DbRowCells);

}  // namespace
