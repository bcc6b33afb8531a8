/*
 * Checks the batched row writer against a real table on both backends. Rows given to add() are
 * held, go out in multi-row INSERT statements as batches fill up, and the remainder waits for a
 * flush. The tests cover that plain path, a flush with one more statement along, a write that
 * fails, and handing the held rows over as part of the caller's own SQL. Because rows can sit in
 * memory, the tests count what is in the table after a flush, and also after a writer is gone
 * without one.
 */
#include "support/backend_fixture.h"

#include "core/error.h"
#include "platform/db/batch_insert.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using testsupport::BackendTest;

class DbBatchInsert : public BackendTest {
protected:
    // The base SetUp can skip the test or fail fatally, and either one merely returns to here. The
    // table must not be created then, as there may be no usable connection.
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // No key or unique index, so duplicate ids are accepted until a test adds an index itself.
        db::execute(connection(),
                    QStringLiteral("CREATE TABLE Lines (Id INTEGER, Note TEXT, Amount NUMERIC(19,4), Day DATE)"));
    }
};

TEST_P(DbBatchInsert, WritesEveryRowInOrderAcrossBatches)
{
    // Batches of 500 rows at four columns: two full ones and a part.
    for (const int count : {1, 500, 1234}) {
        // The table is shared by the three rounds and is emptied so that the counts of one do not
        // reach the next.
        db::execute(connection(), QStringLiteral("DELETE FROM Lines"));
        db::BatchInsert rows(connection(), QStringLiteral("Lines"),
                             {QStringLiteral("Id"), QStringLiteral("Note"), QStringLiteral("Amount"),
                              QStringLiteral("Day")});
        // Every seventh note is NULL, to mix NULL and text within one statement. The apostrophe in
        // the others would break the SQL if values were pasted into it instead of bound.
        for (int id = 1; id <= count; ++id)
            rows.add({id, id % 7 ? db::Value(QStringLiteral("n'%1").arg(id)) : db::Value(), core::Decimal(id),
                      QDate(2026, 1, 1).addDays(id % 300)});
        rows.flush();
        EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Lines")).toInt(), count);
        // The sum finds a row lost and another doubled, which the count would miss: 1234 rows give
        // 1234 x 1235 / 2 = 761995. The widening to 64 bits comes before the multiplication.
        EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT SUM(Id) FROM Lines")).toLongLong(),
                  std::int64_t(count) * (count + 1) / 2);
        // Row 8 is the first after a NULL note, so a value shifted by the NULL would show here.
        // With a count of 1 there is just row 1 to read.
        EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT Note FROM Lines WHERE Id = ?"), {count == 1 ? 1 : 8})
                      .toString(),
                  count == 1 ? QStringLiteral("n'1") : QStringLiteral("n'8"));
        // Integer division matches the multiples of 7: 0 for 1 row, 71 for 500 and 176 for 1234.
        EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Lines WHERE Note IS NULL")).toInt(),
                  count / 7);
    }
}

// One value for two columns throws at add(), before anything reaches the database. The inner block
// ends the writer's life ahead of the count, which shows that its destructor does not write the
// row still held.
TEST_P(DbBatchInsert, ARowOfTheWrongWidthIsRefusedAndUnflushedRowsAreNotWritten)
{
    {
        db::BatchInsert rows(connection(), QStringLiteral("Lines"), {QStringLiteral("Id"), QStringLiteral("Note")});
        EXPECT_THROW(rows.add({1}), core::Error);
        rows.add({2, QStringLiteral("kept back")});
    }
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Lines")).toInt(), 0);
}

TEST_P(DbBatchInsert, AStatementWrittenAlongRunsOnceWithOrWithoutRows)
{
    db::execute(connection(), QStringLiteral("CREATE TABLE Marks (Id INTEGER, Mark INTEGER)"));
    db::execute(connection(), QStringLiteral("INSERT INTO Marks (Id, Mark) VALUES (1, 0), (2, 0)"));
    // Rows in a full batch, in the last one, and none at all.
    for (const auto& [count, markId] : {std::pair{600, 1}, std::pair{3, 2}, std::pair{0, 2}}) {
        db::execute(connection(), QStringLiteral("DELETE FROM Lines"));
        db::BatchInsert rows(connection(), QStringLiteral("Lines"), {QStringLiteral("Id"), QStringLiteral("Note")});
        for (int id = 1; id <= count; ++id)
            rows.add({id, QStringLiteral("n%1").arg(id)});
        // The update adds to Mark instead of setting it, so a second run of the statement would
        // show in the totals.
        rows.flushWith(QStringLiteral("UPDATE Marks SET Mark = Mark + ? WHERE Id = ?"), {10, markId});
        EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Lines")).toInt(), count);
        // Nothing is held after flushWith, so this flush must leave the count as it was.
        rows.flush();
        EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Lines")).toInt(), count);
    }
    // Id 1 is marked in the round of 600 rows, giving 10. Id 2 is marked in the rounds of 3 and of
    // 0 rows, giving 20; a statement skipped for want of rows would leave it at 10.
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT Mark FROM Marks WHERE Id = 1")).toInt(), 10);
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT Mark FROM Marks WHERE Id = 2")).toInt(), 20);
}

// The rows of a write that failed are not written again by the next one,
// with or without a statement along.
TEST_P(DbBatchInsert, AFailedWriteDropsItsRows)
{
    // Makes the second row with Id 1 fail at the write, not at add().
    db::execute(connection(), QStringLiteral("CREATE UNIQUE INDEX LinesId ON Lines (Id)"));
    // Left empty: the statement along has to be valid SQL, but the failure comes from the rows.
    db::execute(connection(), QStringLiteral("CREATE TABLE Marks (Mark INTEGER)"));
    for (const bool along : {false, true}) {
        db::execute(connection(), QStringLiteral("DELETE FROM Lines"));
        db::BatchInsert rows(connection(), QStringLiteral("Lines"), {QStringLiteral("Id"), QStringLiteral("Note")});
        rows.add({1, QStringLiteral("first")});
        rows.add({1, QStringLiteral("again")});
        if (along)
            EXPECT_THROW(rows.flushWith(QStringLiteral("UPDATE Marks SET Mark = ?"), {1}), db::DatabaseError);
        else
            EXPECT_THROW(rows.flush(), db::DatabaseError);
        // If the two failed rows were still held, this flush would hit the same duplicate and
        // throw.
        rows.add({2, QStringLiteral("later")});
        rows.flush();
        // The one row is "later". The row "first" is not there either, since a failing INSERT
        // statement keeps none of its rows.
        EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Lines")).toInt(), 1) << along;
    }
}

// takeAsWith returns the held rows as a named WITH part and appends their values to the caller's
// list. With no rows held it returns an empty text and leaves the list alone, so the caller can
// add the part without asking first.
TEST_P(DbBatchInsert, HeldRowsTakenIntoAStatementOfTheCallersAreNoLongerHeld)
{
    db::BatchInsert rows(connection(), QStringLiteral("Lines"), {QStringLiteral("Id"), QStringLiteral("Note")});
    std::vector<db::Value> values{7};
    EXPECT_EQ(rows.takeAsWith(QStringLiteral("lines"), values), QString());
    EXPECT_EQ(values.size(), 1u);
    rows.add({1, QStringLiteral("one")});
    rows.add({2, QStringLiteral("two")});
    const QString part = rows.takeAsWith(QStringLiteral("lines"), values);
    EXPECT_EQ(part, QStringLiteral("lines AS (INSERT INTO Lines (Id, Note) VALUES (?, ?), (?, ?))"));
    // The caller's 7 stays in front, followed by two rows of two values: 7, 1, one, 2, two. Index
    // 3 is therefore the second row's Id.
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[3].toVariant(db::Backend::PostgreSQL).toInt(), 2);
    // The rows now belong to the caller's statement; writing them here as well would double them.
    rows.flush();
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Lines")).toInt(), 0);
    // SQLite takes no INSERT inside a WITH clause, so running the part is left to PostgreSQL.
    // There the placeholders are filled in text order: x takes the 7, giving 7 x 6 = 42, and the
    // rows take the other four.
    if (connection().backend() != db::Backend::PostgreSQL)
        return;
    // Written by the caller's statement, with its own values first.
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("WITH x AS (SELECT ?::integer AS n), ") + part +
                                           QStringLiteral(" SELECT n * 6 FROM x"),
                         values)
                  .toInt(),
              42);
    // PostgreSQL carries out an INSERT in a WITH clause even though the main SELECT never reads
    // from it.
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT STRING_AGG(Note, ',' ORDER BY Id) FROM Lines")).toString(),
              QStringLiteral("one,two"));
}

KESTRIX_BOTH_BACKENDS(DbBatchInsert);

}  // namespace
