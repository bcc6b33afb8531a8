#include "support/backend_fixture.h"

#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

namespace {

using testsupport::BackendTest;

const QString kKeptInsert = QStringLiteral("INSERT INTO Counted (Id) VALUES (?)");
const QString kKeptLowest = QStringLiteral("SELECT Id FROM Counted ORDER BY Id");

class DbPreparedStatement : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run(QStringLiteral("CREATE TABLE Counted (Id INTEGER PRIMARY KEY)"));
        for (int id : {3, 1, 2})
            run(kKeptInsert, {id});
    }
};

TEST_P(DbPreparedStatement, OneStatementATextKeptAcrossAClose)
{
    db::Query& kept = connection().prepared(kKeptLowest);
    EXPECT_EQ(&connection().prepared(kKeptLowest), &kept);
    EXPECT_NE(&connection().prepared(kKeptInsert), &kept);
    EXPECT_EQ(db::scalarPrepared(connection(), kKeptLowest).toInt(), 1);
    connection().close();
    EXPECT_EQ(db::executePrepared(connection(), kKeptInsert, {0}), 1);
    EXPECT_EQ(db::scalarPrepared(connection(), kKeptLowest).toInt(), 0);
    EXPECT_TRUE(db::scalarPrepared(connection(), QStringLiteral("SELECT Id FROM Counted WHERE Id > ?"), {9}).isNull());
}

// A kept statement left on a row would hold SQLite's read of the file
// from then on, and the connection's next write would fail once another
// connection had written.
TEST_P(DbPreparedStatement, ReadToTheEndSoLaterWritesSeeOtherConnections)
{
    EXPECT_EQ(db::scalarPrepared(connection(), kKeptLowest).toInt(), 1);
    db::Connection other(connectionString());
    db::execute(other, kKeptInsert, {4});
    db::Transaction transaction(connection());
    db::executePrepared(connection(), kKeptInsert, {5});
    transaction.commit();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Counted")).toInt(), 5);
}

TEST_P(DbPreparedStatement, FailedInATransactionItRunsAgainAfterTheSavepoint)
{
    db::Transaction transaction(connection());
    {
        db::Savepoint savepoint(connection());
        EXPECT_THROW(db::executePrepared(connection(), kKeptInsert, {1}), db::DatabaseError);
        savepoint.rollback();
    }
    db::executePrepared(connection(), kKeptInsert, {6});
    transaction.commit();
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(Id) FROM Counted")).toInt(), 6);
}

KESTRIX_BOTH_BACKENDS(DbPreparedStatement);

}  // namespace
