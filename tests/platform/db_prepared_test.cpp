#include "support/backend_fixture.h"

#include "core/error.h"
#include "platform/db/cell_reader.h"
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

// Takes cells until the one it cannot, as a reader of a caller's own
// types does.
class RefusingReader final : public db::CellReader {
public:
    void integer(std::int64_t) override { refuse(); }
    void real(double) override { refuse(); }
    void text(const char*, qsizetype) override { refuse(); }
    void variant(const QVariant&) override { refuse(); }
    void at(int) override {}

private:
    static void refuse() { throw core::Error(QStringLiteral("not taken")); }
};

// A kept statement whose read fails at a cell, by the layer or by the
// caller's reader, does not stay on its row: the connection then sees what
// another one writes, and writes itself.
TEST_P(DbPreparedStatement, AReadFailedAtACellHoldsNoSnapshot)
{
    const QString kept = QStringLiteral("SELECT Id, 'abc' AS Word FROM Counted ORDER BY Id");
    const struct {
        const char* failure;
        void (*read)(const db::Query&);
    } cases[] = {
        {"text read as a number", [](const db::Query& row) { row.decimal(QStringLiteral("Word")); }},
        {"a column the result lacks", [](const db::Query& row) { row.text(QStringLiteral("Missing")); }},
        {"a column past the last", [](const db::Query& row) { row.integer(2); }},
        {"the caller's reader", [](const db::Query& row) {
             RefusingReader reader;
             row.readRow(2, reader);
         }},
    };
    db::Connection other(connectionString());
    int id = 10;
    for (const auto& c : cases) {
        db::Query& query = connection().prepared(kept);
        query.exec();
        ASSERT_TRUE(query.next());
        EXPECT_THROW(c.read(query), core::Error) << c.failure;
        EXPECT_FALSE(query.next()) << c.failure;
        db::execute(other, kKeptInsert, {++id});
        EXPECT_EQ(value(QStringLiteral("SELECT MAX(Id) FROM Counted")).toInt(), id) << c.failure;
        db::Transaction transaction(connection());
        db::executePrepared(connection(), kKeptInsert, {++id});
        transaction.commit();
    }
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
