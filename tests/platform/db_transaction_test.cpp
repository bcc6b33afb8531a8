/*
 * Checks which vouchers survive when transactions and savepoints are committed, released, rolled
 * back or simply left. Both are guards: unless ended explicitly, they undo their work when their
 * scope closes. An error inside one is remembered, and neither commit nor release goes through
 * until a rollback has cleared it. The tests provoke such errors with a duplicate voucher number
 * and then compare the stored numbers. The last two cover read-only and snapshot access, which
 * must not leave the connection unable to write.
 */
#include "support/backend_fixture.h"

#include "core/error.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using testsupport::BackendTest;

class DbTransaction : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The UNIQUE column is what lets addClash cause a database error on demand.
        db::execute(connection(), QStringLiteral("CREATE TABLE Vouchers (VoucherNo TEXT NOT NULL UNIQUE, Narration TEXT)"));
    }

    // Opens no transaction itself: the row belongs to whichever one is active, or is stored at
    // once if there is none.
    void add(const char* voucherNo)
    {
        db::execute(connection(), QStringLiteral("INSERT INTO Vouchers (VoucherNo) VALUES (?)"),
                    {QString::fromLatin1(voucherNo)});
    }

    // Adds a voucher whose number is taken; the clash is expected.
    void addClash(const char* voucherNo)
    {
        // The number must have been added before. The exception stops here so that the test can go
        // on, but an enclosing transaction or savepoint still counts as failed.
        try {
            add(voucherNo);
            ADD_FAILURE() << "no unique violation";
        } catch (const db::DatabaseError& error) {
            EXPECT_TRUE(error.isUniqueViolation()) << error.what();
        }
    }

    // Sorted, so that the lists compared do not depend on storage order.
    QStringList stored()
    {
        db::Query query(connection(), QStringLiteral("SELECT VoucherNo FROM Vouchers ORDER BY VoucherNo"));
        query.exec();
        QStringList numbers;
        while (query.next())
            numbers << query.text(QStringLiteral("VoucherNo"));
        return numbers;
    }
};

TEST_P(DbTransaction, CommitKeepsTheWork)
{
    db::Transaction transaction(connection());
    EXPECT_TRUE(connection().inTransaction());
    add("V1");
    add("V2");
    transaction.commit();
    // The guard is still in scope here; commit alone has ended the transaction.
    EXPECT_FALSE(transaction.isActive());
    EXPECT_FALSE(connection().inTransaction());
    EXPECT_EQ(stored(), (QStringList{"V1", "V2"}));
}

TEST_P(DbTransaction, GuardLeftWithoutCommitLeavesNothingBehind)
{
    try {
        db::Transaction transaction(connection());
        add("V1");
        // This throws, so the commit below is not reached and the guard is destroyed before the
        // catch block runs. The first V1 goes with it.
        add("V1");
        transaction.commit();
        FAIL() << "the second insert should clash";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.isUniqueViolation()) << error.what();
    }
    EXPECT_FALSE(connection().inTransaction());
    EXPECT_TRUE(stored().isEmpty());
    add("V9");  // the connection is usable again
    EXPECT_EQ(stored(), QStringList{"V9"});
}

TEST_P(DbTransaction, ExplicitRollbackUndoes)
{
    db::Transaction transaction(connection());
    add("V1");
    transaction.rollback();
    EXPECT_FALSE(transaction.isActive());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_P(DbTransaction, SavepointUndoesAClashAndTheTransactionGoesOn)
{
    db::Transaction transaction(connection());
    add("V1");
    {
        db::Savepoint savepoint(connection());
        addClash("V1");
        // Undoes only the work since the savepoint, so the V1 added before it stays.
        savepoint.rollback();
    }
    add("V2");  // on PostgreSQL this fails unless the savepoint cleared the error
    transaction.commit();
    EXPECT_EQ(stored(), (QStringList{"V1", "V2"}));
}

TEST_P(DbTransaction, SavepointLeftWithoutReleaseRollsBackToIt)
{
    db::Transaction transaction(connection());
    add("V1");
    {
        // V2 is undone when this savepoint goes out of scope; the next one keeps V3 because it is
        // released.
        db::Savepoint savepoint(connection());
        add("V2");
    }
    {
        db::Savepoint savepoint(connection());
        add("V3");
        savepoint.release();
    }
    transaction.commit();
    EXPECT_EQ(stored(), (QStringList{"V1", "V3"}));
}

TEST_P(DbTransaction, FailureNotRolledBackRefusesTheCommit)
{
    {
        db::Transaction transaction(connection());
        add("V1");
        addClash("V1");
        // The clash was caught, yet the commit is refused. The guard then rolls back as the block
        // ends, so V1 is not stored either.
        EXPECT_THROW(transaction.commit(), db::DatabaseError);
    }
    {
        db::Transaction transaction(connection());
        add("V2");
        {
            db::Savepoint savepoint(connection());
            addClash("V2");
            // The refused release leaves the savepoint open, and its destructor rolls back to it.
            // That clears the error, so the outer commit succeeds with the V2 added before the
            // savepoint.
            EXPECT_THROW(savepoint.release(), db::DatabaseError);
        }
        transaction.commit();
    }
    EXPECT_EQ(stored(), QStringList{"V2"});
}

TEST_P(DbTransaction, OnlyOneTransactionAtATimeAndSavepointsNeedOne)
{
    // The braces matter: with round brackets the statement would declare something called
    // connection instead of building a savepoint.
    EXPECT_THROW(db::Savepoint{connection()}, core::Error);
    db::Transaction transaction(connection());
    EXPECT_THROW(db::Transaction{connection()}, core::Error);
}

TEST_P(DbTransaction, ReadOnlyReadsRefusesEveryChangeAndLeavesTheConnectionWritable)
{
    add("V1");
    for (const char* change : {"INSERT INTO Vouchers (VoucherNo) VALUES ('V9')", "DELETE FROM Vouchers",
                               "DROP TABLE Vouchers", "CREATE TABLE Other (A INTEGER)"}) {
        // Each change gets its own transaction, because on PostgreSQL the first error would make
        // every later statement fail whatever it was.
        db::Transaction transaction(connection(), db::Transaction::Access::ReadOnly);
        EXPECT_THROW(db::execute(connection(), QString::fromLatin1(change)), db::DatabaseError) << change;
    }
    db::Transaction transaction(connection(), db::Transaction::Access::ReadOnly);
    EXPECT_EQ(stored(), QStringList{"V1"});
    transaction.commit();
    // Writing directly after the commit shows that the read-only setting ended with its
    // transaction.
    add("V2");
    EXPECT_EQ(stored(), QStringList({"V1", "V2"}));
}

// A snapshot leaves SQLite's query_only alone (setting it expires every
// statement kept on the connection); PostgreSQL reads it read-only.
TEST_P(DbTransaction, SnapshotReadsByKeptStatementsAndLeavesTheConnectionWritable)
{
    // A reference to a statement kept by the connection. It is run again on each pass, across two
    // snapshots and the insert between them.
    db::Query& count = connection().prepared(QStringLiteral("SELECT COUNT(*) AS n FROM Vouchers"));
    const bool sqlite = connection().backend() == db::Backend::SQLite;
    for (const char* voucherNo : {"V1", "V2"}) {
        add(voucherNo);
        db::Transaction snapshot(connection(), db::Transaction::Access::Snapshot);
        const QVariant guard = db::scalar(connection(), sqlite ? QStringLiteral("PRAGMA query_only")
                                                               : QStringLiteral("SHOW transaction_read_only"));
        EXPECT_EQ(guard.toString(), sqlite ? QStringLiteral("0") : QStringLiteral("on"));
        count.exec();
        ASSERT_TRUE(count.next());
        // Comparing through QLatin1String compares the text; two char pointers would compare
        // addresses. The second pass must count 2, so the kept statement sees the row added since
        // the first.
        EXPECT_EQ(count.integer(QStringLiteral("n")), voucherNo == QLatin1String("V1") ? 1 : 2);
        // Finishes the kept statement before the snapshot ends, since it outlives this pass.
        count.readToEnd();
        snapshot.commit();
    }
    add("V3");
    EXPECT_EQ(stored(), QStringList({"V1", "V2", "V3"}));
}

KESTRIX_BOTH_BACKENDS(DbTransaction);

}  // namespace
