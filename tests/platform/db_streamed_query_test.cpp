/*
 * Puts streamed reads through what can happen to them between the first row and the last: other
 * statements, a second read, errors, rollbacks, being abandoned and the connection closing. SetUp
 * fills Moves with 12500 rows, so that on PostgreSQL a read needs several fetches, and leaves
 * Notes empty for tests that write meanwhile. Most tests follow one pattern: streamRows, exec,
 * some rows, the disturbance, then a check that the read and the connection still behave. Ids run
 * from 1 without gaps, which lets a test work out the exact row to expect.
 */
#include "support/backend_fixture.h"

#include "platform/db/batch_insert.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using core::Decimal;
using testsupport::BackendTest;

// More rows than a PostgreSQL cursor's first batches and its largest.
constexpr int kMoveRows = 12500;

// Name <> ? also drops rows whose Name is NULL, since that comparison is not true for them. The
// order by Id lets two reads be compared row by row.
const QString kMovesRead = QStringLiteral(
    "SELECT Id, Name, Amount, Qty, DocDate, Stamp, Data FROM Moves "
    "WHERE Id > ? AND Name <> ? AND Amount >= ? AND DocDate >= ? AND Stamp >= ? ORDER BY Id");

// Must stay in the order of the five markers in kMovesRead. Each value has a different type and is
// loose enough to let through every row that has a name. The parse result is dereferenced
// unchecked, so its text has to be a valid decimal.
std::vector<db::Value> movesReadValues()
{
    return {0, QStringLiteral("none"), *Decimal::parse(std::string_view("-1.5")), QDate(2020, 1, 1),
            QDateTime(QDate(2020, 1, 1), QTime(0, 0))};
}

class DbStreamedQuery : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The two databases have different names for a column of raw bytes.
        const QString bytes = backend() == db::Backend::SQLite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
        db::execute(connection(), QStringLiteral("CREATE TABLE Moves (Id INTEGER, Name TEXT, Amount NUMERIC(19,4), "
                                                 "Qty BIGINT, DocDate DATE, Stamp TIMESTAMP, Data %1)")
                                      .arg(bytes));
        db::execute(connection(), QStringLiteral("CREATE TABLE Notes (Id INTEGER)"));
        // Hundreds of rows a statement: a round trip a row made most of the test's time.
        db::Transaction transaction(connection());
        db::BatchInsert insert(connection(), QStringLiteral("Moves"),
                               {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Qty"),
                                QStringLiteral("DocDate"), QStringLiteral("Stamp"), QStringLiteral("Data")});
        for (int id = 1; id <= kMoveRows; ++id) {
            // The remainder keeps every date within 2026: id 364 gives 31 December and id 365
            // starts again at 1 January.
            const QDate date = QDate(2026, 1, 1).addDays(id % 365);
            // Row 7, for example, has a NULL name, 86415 units, a Qty of 60129542144 and the stamp
            // 8 January 07:07:07.007. Shifting by 33 puts even the first Qty beyond 32 bits. Data
            // carries a zero byte, a quote and a backslash after the digits, so bytes cut short or
            // wrongly escaped on the way would show.
            insert.add({id, id % 7 == 0 ? db::Value() : db::Value(QStringLiteral("move %1 é").arg(id)),
                        Decimal::fromUnits(std::int64_t(id) * 12345), std::int64_t(id) << 33, date,
                        QDateTime(date, QTime(id % 24, id % 60, id % 60, id % 1000)),
                        QByteArray::number(id).append('\0').append("'\\")});
        }
        // Rows still gathered by add have to reach the database before the commit.
        insert.flush();
        transaction.commit();
    }

    // Every row of the read, each cell as the driver hands it over.
    std::vector<std::vector<QVariant>> readMoves(bool streamed)
    {
        db::Query read(connection(), kMovesRead);
        if (streamed)
            read.streamRows();
        read.exec(movesReadValues());
        std::vector<std::vector<QVariant>> rows;
        while (read.next()) {
            std::vector<QVariant> row;
            for (int i = 0; i < read.columnCount(); ++i)
                row.push_back(read.value(i));
            rows.push_back(std::move(row));
        }
        return rows;
    }
};

TEST_P(DbStreamedQuery, StreamedRowsAreTheRowsOfTheWholeResult)
{
    const auto whole = readMoves(false);
    // Every seventh name is NULL and fails the Name condition: 12500 / 7 is 1785, which leaves
    // 10715 rows.
    ASSERT_EQ(whole.size(), std::size_t(kMoveRows - kMoveRows / 7));
    // A streamed read has to work inside a transaction and without one. The optional holds a guard
    // on the first pass only and drops it at the end of that pass.
    for (const bool inTransaction : {true, false}) {
        std::optional<db::Transaction> transaction;
        if (inTransaction)
            transaction.emplace(connection(), db::Transaction::Access::ReadOnly);
        const auto streamed = readMoves(true);
        ASSERT_EQ(streamed.size(), whole.size());
        for (std::size_t row = 0; row < whole.size(); ++row)
            for (std::size_t column = 0; column < whole[row].size(); ++column) {
                const QVariant& expected = whole[row][column];
                const QVariant& actual = streamed[row][column];
                ASSERT_EQ(actual.typeId(), expected.typeId()) << row << ", " << column;
                ASSERT_EQ(actual, expected) << row << ", " << column << ": " << actual.toString().toStdString();
            }
        if (transaction)
            transaction->commit();
    }
}

TEST_P(DbStreamedQuery, OtherStatementsRunBetweenItsRows)
{
    db::Transaction transaction(connection());
    db::Query read(connection(), QStringLiteral("SELECT Id FROM Moves WHERE Id > ? ORDER BY Id"));
    read.streamRows().exec({0});
    db::Query note(connection(), QStringLiteral("INSERT INTO Notes VALUES (?)"));
    std::int64_t expected = 0;
    while (read.next()) {
        // Counting up alongside the Ids exposes a skipped or repeated row at once, even where a
        // new batch begins.
        ASSERT_EQ(read.integer(QStringLiteral("Id")), ++expected);
        // Writes and reads on the same connection while the stream is open. At Id 1400 the notes
        // are 700 and 1400, so the count is 2; over the whole read there are 17.
        if (expected % 700 == 0) {
            note.exec({expected});
            EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Notes WHERE Id <= ?"),
                                 {expected})
                          .toLongLong(),
                      expected / 700);
        }
    }
    EXPECT_EQ(expected, kMoveRows);
    // Run again with new values while the transaction goes on.
    read.exec({kMoveRows - 2});
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.integer(QStringLiteral("id")), kMoveRows - 1);
    transaction.commit();
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Notes")).toInt(), kMoveRows / 700);
}

TEST_P(DbStreamedQuery, AReadLeftInARolledBackSavepointHarmsNothing)
{
    db::Transaction transaction(connection());
    db::Query read(connection(), QStringLiteral("SELECT Id FROM Moves WHERE Id > ? ORDER BY Id"));
    {
        // The read starts inside the savepoint, so on PostgreSQL the rollback takes its cursor
        // away while the query object lives on.
        db::Savepoint savepoint(connection());
        read.streamRows().exec({10});
        ASSERT_TRUE(read.next());
        EXPECT_EQ(read.integer(QStringLiteral("Id")), 11);
        savepoint.rollback();
    }
    // Running the query again must not trip over the lost cursor: an error here would make
    // PostgreSQL refuse the insert and the commit below.
    read.exec({20});
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.integer(QStringLiteral("Id")), 21);
    db::execute(connection(), QStringLiteral("INSERT INTO Notes VALUES (?)"), {1});
    transaction.commit();
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Notes")).toInt(), 1);
}

TEST_P(DbStreamedQuery, FailuresAreReportedAndKeepTheTransactionFromCommitting)
{
    db::Transaction transaction(connection());
    db::Query bad(connection(), QStringLiteral("SELECT Id FROM NoSuchTable WHERE Id > ?"));
    try {
        // The query was built outside the try, so the error has to come from running it.
        bad.streamRows().exec({0});
        FAIL() << "a read of a missing table ran";
    } catch (const db::DatabaseError& error) {
        // Case is ignored because PostgreSQL reports the unquoted name in lower case.
        EXPECT_TRUE(error.description().contains(QStringLiteral("NoSuchTable"), Qt::CaseInsensitive))
            << error.description().toStdString();
    }
    // SQLite itself would still commit after a failed statement, so the refusal has to come from
    // the transaction object.
    EXPECT_THROW(transaction.commit(), db::DatabaseError);
}

TEST_P(DbStreamedQuery, AFailureInALaterBatchIsReported)
{
    // SQLite divides by zero into NULL; PostgreSQL fails at that row.
    if (backend() == db::Backend::SQLite)
        GTEST_SKIP() << "SQLite has no failing row";
    db::Transaction transaction(connection(), db::Transaction::Access::ReadOnly);
    db::Query read(connection(), QStringLiteral("SELECT 1 / (Id - ?) AS Part FROM Moves"));
    // The divisor is Id - 12490, so only the row with Id 12490 fails. exec stands outside the
    // expected throw and therefore has to succeed; the error belongs to a later next.
    read.streamRows().exec({kMoveRows - 10});
    EXPECT_THROW(
        {
            while (read.next()) {
            }
        },
        db::DatabaseError);
    // An error met while fetching counts against the transaction just like one met in exec.
    EXPECT_THROW(transaction.commit(), db::DatabaseError);
}

TEST_P(DbStreamedQuery, RowsBeforeAFailingOneArriveFirst)
{
    if (backend() == db::Backend::SQLite)
        GTEST_SKIP() << "SQLite has no failing row";
    db::Query read(connection(), QStringLiteral("SELECT Id, 1 / (Id - ?) AS Part FROM Moves"));
    // Runs outside a transaction, with the failing row at Id 12490 again. The rows fetched along
    // with it must still be handed out first.
    read.streamRows().exec({kMoveRows - 10});
    std::int64_t last = 0;
    try {
        while (read.next())
            last = read.integer(QStringLiteral("Id"));
        FAIL() << "the division by zero was not reported";
    } catch (const db::DatabaseError&) {
    }
    // The last row handed over is the one just before the failing Id: 12489.
    EXPECT_EQ(last, kMoveRows - 11);
    // The connection takes statements again after the failed read.
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Moves WHERE Id > ?"), {0}).toInt(),
              kMoveRows);
}

TEST_P(DbStreamedQuery, AFailureMetWhileAnotherStatementRunsComesAtItsRow)
{
    if (backend() == db::Backend::SQLite)
        GTEST_SKIP() << "SQLite has no failing row";
    db::Query read(connection(), QStringLiteral("SELECT Id, 1 / (Id - ?) AS Part FROM Moves"));
    read.streamRows().exec({kMoveRows - 10});
    ASSERT_TRUE(read.next());
    // Outside a transaction the other statement is not harmed by it.
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Notes WHERE Id > ?"), {0}).toInt(), 0);
    // Starts from the row already taken, as the loop moves on before it reads an Id.
    std::int64_t last = read.integer(QStringLiteral("Id"));
    EXPECT_THROW(
        {
            while (read.next())
                last = read.integer(QStringLiteral("Id"));
        },
        db::DatabaseError);
    EXPECT_EQ(last, kMoveRows - 11);
}

TEST_P(DbStreamedQuery, TwoReadsGoOnSideBySide)
{
    db::Transaction transaction(connection(), db::Transaction::Access::ReadOnly);
    const QString sql = QStringLiteral("SELECT Id FROM Moves WHERE Id > ? ORDER BY Id");
    db::Query first(connection(), sql);
    db::Query second(connection(), sql);
    // The second read starts only once the first has given a row, so neither may discard the
    // other's rows.
    first.streamRows().exec({0});
    ASSERT_TRUE(first.next());
    second.streamRows().exec({100});
    std::int64_t expected = 1;
    // The second read stays 100 Ids ahead. After the pass with 12400 and 12500 the count becomes
    // 12401 and the loop stops, with the second read at its end and the first not.
    do {
        ASSERT_EQ(first.integer(QStringLiteral("Id")), expected);
        ASSERT_TRUE(second.next());
        ASSERT_EQ(second.integer(QStringLiteral("Id")), expected + 100);
        ++expected;
    } while (first.next() && expected <= kMoveRows - 100);
    EXPECT_FALSE(second.next());
    transaction.commit();
}

TEST_P(DbStreamedQuery, AStatementRunBeforeTheReadAndDroppedDuringItTakesNoRows)
{
    db::Transaction transaction(connection(), db::Transaction::Access::ReadOnly);
    // Held by pointer so that it can be destroyed in the middle of the other read.
    auto before = std::make_unique<db::Query>(connection(), QStringLiteral("SELECT Id FROM Moves WHERE Id = ?"));
    before->exec({1});
    ASSERT_TRUE(before->next());
    ASSERT_FALSE(before->next());
    db::Query read(connection(), QStringLiteral("SELECT Id FROM Moves WHERE Id > ? ORDER BY Id"));
    read.streamRows().exec({0});
    ASSERT_TRUE(read.next());
    // Cleaning up this finished statement must not swallow rows waiting on the shared connection
    // for the streamed read.
    before.reset();
    // The first row was taken above, so the count starts at one.
    std::int64_t rows = 1;
    while (read.next())
        ++rows;
    EXPECT_EQ(rows, kMoveRows);
    transaction.commit();
}

TEST_P(DbStreamedQuery, AReadLeftUnfinishedLeavesTheConnectionSound)
{
    const QString sql = QStringLiteral("SELECT Id FROM Moves WHERE Id > ? ORDER BY Id");
    for (const bool inTransaction : {false, true}) {
        std::optional<db::Transaction> transaction;
        if (inTransaction)
            transaction.emplace(connection());
        {
            // The inner scope destroys the query while Ids 12497 to 12500 are still unread.
            db::Query read(connection(), sql);
            read.streamRows().exec({0});
            ASSERT_TRUE(read.next());
            // Run again before the end, then left.
            read.exec({kMoveRows - 5});
            ASSERT_TRUE(read.next());
            EXPECT_EQ(read.integer(QStringLiteral("Id")), kMoveRows - 4);
        }
        db::execute(connection(), QStringLiteral("INSERT INTO Notes VALUES (?)"), {inTransaction ? 2 : 1});
        if (transaction)
            transaction->commit();
    }
    // The passes insert 1 without a transaction and 2 inside one, so a sum of 3 shows that both
    // inserts were stored.
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT SUM(Id) FROM Notes")).toInt(), 3);
}

TEST_P(DbStreamedQuery, TheRollbackOfItsTransactionEndsTheRead)
{
    // Declared before the transaction so that it outlives it.
    db::Query read(connection(), QStringLiteral("SELECT Id FROM Moves WHERE Id > ? ORDER BY Id"));
    {
        db::Transaction transaction(connection(), db::Transaction::Access::ReadOnly);
        read.streamRows().exec({0});
        ASSERT_TRUE(read.next());
        transaction.rollback();
    }
    // PostgreSQL's read went with its transaction; SQLite's statement reads on.
    if (backend() == db::Backend::PostgreSQL) {
        EXPECT_THROW(read.next(), db::DatabaseError);
    }
    // The same query object can start afresh without a transaction; Id > 12499 leaves just row
    // 12500.
    read.exec({kMoveRows - 1});
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.integer(QStringLiteral("Id")), kMoveRows);
    EXPECT_FALSE(read.next());
}

TEST_P(DbStreamedQuery, ClosingTheConnectionDuringAReadStopsIt)
{
    // An ordinary query run before the close, used afterwards to see whether a statement made
    // earlier still works.
    db::Query kept(connection(), QStringLiteral("SELECT COUNT(*) AS Counted FROM Moves WHERE Id > ?"));
    kept.exec({0});
    ASSERT_TRUE(kept.next());
    db::Query read(connection(), QStringLiteral("SELECT Id FROM Moves WHERE Id > ? ORDER BY Id"));
    read.streamRows().exec({0});
    ASSERT_TRUE(read.next());
    connection().close();
    // Closing ends the read quietly: next reports no more rows instead of throwing.
    EXPECT_FALSE(read.next());
    // Nothing here reopens the connection, so running the query has to be enough to make it work
    // again.
    kept.exec({kMoveRows - 1});
    ASSERT_TRUE(kept.next());
    EXPECT_EQ(kept.integer(QStringLiteral("Counted")), 1);
}

KESTRIX_BOTH_BACKENDS(DbStreamedQuery);

}  // namespace
