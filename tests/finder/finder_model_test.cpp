/*
 * Fills a finder model from a live query and checks it cell by cell against a second run of the
 * same query read directly. The fixture builds one table with mixed types and nulls, and listing()
 * returns a freshly executed query each time, because the model takes ownership of the one it is
 * given. The test walks both in step, then empties the model and fills it once more.
 */
#include "support/backend_fixture.h"

#include "finder/finder_model.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FinderModelTest : public testsupport::BackendTest {
protected:
    static constexpr int kRows = 2500;

    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip or fatal failure in the base's SetUp only returns from that call, so it has to be
        // asked for here, before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        run("CREATE TABLE Cells (n BIGINT, amount NUMERIC(19,4), r REAL, t VARCHAR(40), d DATE)");
        db::Transaction transaction(connection());
        db::Query insert(connection(), "INSERT INTO Cells VALUES (?, ?, ?, ?, ?)");
        for (int i = 0; i < kRows; ++i) {
            const bool empty = i % 7 == 0;
            // The product is taken in 64 bits: for the last row, 2499 * 1000003 is 2499007497,
            // more than a 32-bit int holds.
            insert.exec({empty ? db::Value() : db::Value(std::int64_t(i) * 1000003),
                         core::Decimal::fromUnits(i * 12345 - 99999), empty ? db::Value() : db::Value(core::Decimal::fromUnits(i * 2500)),
                         empty ? db::Value() : db::Value(QString::fromUtf8("Café %1 — ünïcode").arg(i)),
                         QDate(2024, 1, 1).addDays(i % 400)});
        }
        transaction.commit();
    }

    std::unique_ptr<db::Query> listing()
    {
        auto query = std::make_unique<db::Query>(connection(), "SELECT * FROM Cells ORDER BY 4, 3");
        query->exec();
        return query;
    }
};

// The model keeps each cell as the back end gives it: what it hands back
// is what the query's own value() gives, block after block.
TEST_P(FinderModelTest, HandsBackEveryCellAsTheQueryGivesIt)
{
    finder::FinderModel model;
    model.setResult(listing(), true);
    // setResult() reads one block only; the rest waits for fetchAll().
    EXPECT_EQ(model.rowCount(), finder::FinderModel::kBlockRows);
    model.fetchAll();
    ASSERT_EQ(model.rowCount(), kRows);
    auto expected = listing();
    for (int row = 0; row < kRows; ++row) {
        ASSERT_TRUE(expected->next());
        for (int column = 0; column < model.columnCount(); ++column) {
            const QVariant want = expected->value(column);
            const QVariant got = model.value(row, column);
            // The types are compared first, because QVariant can call two numbers of different
            // types equal.
            ASSERT_EQ(got.metaType(), want.metaType()) << row << "/" << column;
            ASSERT_EQ(got, want) << row << "/" << column;
        }
    }
    EXPECT_FALSE(model.canFetchMore({}));
    model.clearRows();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.value(0, 0).isValid());

    // A listing again over the buffers the first one left.
    model.setResult(listing(), true);
    expected = listing();
    // Without fetchAll() this covers the first block only, which is where the reused buffers would
    // show old values.
    for (int row = 0; row < model.rowCount(); ++row) {
        ASSERT_TRUE(expected->next());
        for (int column = 0; column < model.columnCount(); ++column)
            ASSERT_EQ(model.value(row, column), expected->value(column)) << row << "/" << column;
    }
}

KESTRIX_BOTH_BACKENDS(FinderModelTest);

}  // namespace
