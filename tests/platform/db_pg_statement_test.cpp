/*
 * Exercises the PostgreSQL side of db::Query: when a statement becomes prepared on the server,
 * when it is freed, and what its results and errors carry. The fixture fills a small table, and
 * the tests watch the server's own list of prepared statements while queries are run, destroyed,
 * reconnected or caught in a failed transaction. A first run leaves nothing prepared and a
 * repeated run does, so many tests execute the same query at least twice to cover both paths. The
 * rest check error codes, row counts, identities and the form in which cells reach a CellReader.
 */
#include "support/backend_fixture.h"

#include "platform/db/cell_reader.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <optional>

namespace {

using testsupport::BackendTest;
using Kind = db::DatabaseError::Kind;

const QString kInsert = QStringLiteral("INSERT INTO Kept (Id, Name) VALUES (?, ?)");
// The ORDER BY matters: tests compare the ids as exact lists and step through results in parallel.
const QString kByName = QStringLiteral("SELECT Id FROM Kept WHERE Name = ? ORDER BY Id");

class DbPgStatement : public BackendTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // tested for here before the connection is used.
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Ids 1, 3 and 5 are named "odd" and ids 2, 4 and 6 "even"; the expected lists and counts
        // below rest on this.
        run(QStringLiteral("CREATE TABLE Kept (Id INTEGER PRIMARY KEY, Name TEXT)"));
        for (int id = 1; id <= 6; ++id)
            run(kInsert, {id, id % 2 ? QStringLiteral("odd") : QStringLiteral("even")});
    }

    // Statements the session holds prepared under a name.
    int preparedOnServer() { return value(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).toInt(); }

    // Executes the query and reads until next() returns false, so no row is left pending when the
    // caller runs it again.
    std::vector<std::int64_t> ids(db::Query& query, const QString& name)
    {
        query.exec({name});
        std::vector<std::int64_t> found;
        while (query.next())
            found.push_back(query.integer(0));
        return found;
    }

    // Unlike a plain EXPECT_THROW, this hands the error back for inspection. If nothing is thrown
    // it records a test failure and returns an empty error of Kind::Other, so the test goes on.
    db::DatabaseError failureOf(const std::function<void()>& statement)
    {
        try {
            statement();
        } catch (const db::DatabaseError& error) {
            return error;
        }
        ADD_FAILURE() << "no error";
        return db::DatabaseError(Kind::Other, {}, {});
    }
};

TEST_P(DbPgStatement, KeptStatementRunsAgainAndIsFreedWithTheQuery)
{
    {
        // The inner block exists to destroy the query before the last count, which must then have
        // dropped from 1 to 0.
        db::Query query(connection(), kByName);
        EXPECT_EQ(ids(query, QStringLiteral("odd")), (std::vector<std::int64_t>{1, 3, 5}));
        EXPECT_EQ(preparedOnServer(), 0) << "a statement run once is not kept on the server";
        for (int run = 0; run < 3; ++run) {
            EXPECT_EQ(ids(query, QStringLiteral("even")), (std::vector<std::int64_t>{2, 4, 6}));
            // A run without rows in between must not disturb the next one, and the column name
            // must still be known after it.
            EXPECT_EQ(ids(query, QStringLiteral("none")), std::vector<std::int64_t>{});
            EXPECT_EQ(query.columnName(0).toLower(), QStringLiteral("id"));
        }
        // Seven runs in all, yet one prepared statement: later runs reuse it rather than adding
        // names.
        EXPECT_EQ(preparedOnServer(), 1);
    }
    EXPECT_EQ(preparedOnServer(), 0);
}

TEST_P(DbPgStatement, TwoResultsAreReadAtOnce)
{
    db::Query odd(connection(), kByName);
    db::Query even(connection(), kByName);
    db::Query streamed(connection(), QStringLiteral("SELECT Id FROM Kept WHERE Id > ? ORDER BY Id"));
    odd.exec({QStringLiteral("odd")});
    // This result is fetched row by row while the other two queries run on the same connection, so
    // their commands must not cut it short.
    streamed.streamRows().exec({0});
    even.exec({QStringLiteral("even")});
    // With id = 1 the reads give odd 1, streamed 1, even 2, then streamed 2. After the passes for
    // 3 and 5, the streamed result has given all six rows and the others three each.
    for (std::int64_t id = 1; id <= 5; id += 2) {
        ASSERT_TRUE(odd.next());
        ASSERT_TRUE(streamed.next());
        ASSERT_TRUE(even.next());
        EXPECT_EQ(odd.integer(0), id);
        EXPECT_EQ(streamed.integer(0), id);
        EXPECT_EQ(even.integer(0), id + 1);
        // Writes the name back unchanged, so it counts one row without altering what the open
        // results should show. It proves that a write can run between two streamed rows.
        EXPECT_EQ(db::execute(connection(), QStringLiteral("UPDATE Kept SET Name = Name WHERE Id = ?"), {id}), 1);
        ASSERT_TRUE(streamed.next());
        EXPECT_EQ(streamed.integer(0), id + 1);
    }
    EXPECT_FALSE(odd.next());
    EXPECT_FALSE(even.next());
    EXPECT_FALSE(streamed.next());
}

TEST_P(DbPgStatement, PreparedAgainAfterAReconnect)
{
    // The connection owns this statement, so the reference is still used after close() below.
    db::Query& kept = connection().prepared(kByName);
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(ids(kept, QStringLiteral("odd")).size(), 3u);
    EXPECT_EQ(preparedOnServer(), 1);
    // Prepared statements belong to the server session and vanish with it. The next two runs must
    // therefore reconnect and prepare afresh, ending at 1 again, instead of calling a name the new
    // session does not know.
    connection().close();
    EXPECT_EQ(ids(kept, QStringLiteral("even")).size(), 3u);
    EXPECT_EQ(ids(kept, QStringLiteral("odd")).size(), 3u);
    EXPECT_EQ(preparedOnServer(), 1);
}

// A failed transaction refuses DEALLOCATE as every other command: a kept
// statement that ends there is freed after the rollback.
TEST_P(DbPgStatement, StatementEndedInAFailedTransactionIsFreedAfterTheRollback)
{
    // Runs once with the failure directly in the transaction and once inside a savepoint, as
    // either rollback has to free the statement.
    for (const bool savepoint : {false, true}) {
        db::Transaction transaction(connection());
        std::optional<db::Savepoint> inner;
        if (savepoint)
            inner.emplace(connection());
        {
            db::Query query(connection(), kByName);
            // Run twice so that it is really prepared on the server; after a single run there
            // would be nothing to free.
            ids(query, QStringLiteral("odd"));
            ids(query, QStringLiteral("odd"));
            // Id 1 already exists, so this insert puts the transaction into the failed state. The
            // query is then destroyed at the end of the block, while the server still refuses
            // commands.
            EXPECT_THROW(db::execute(connection(), kInsert, {1, QStringLiteral("again")}), db::DatabaseError);
        }
        // Rolling back to the savepoint makes the session usable again, so the count can be taken
        // before the outer rollback. Without a savepoint the counting query would itself be
        // refused here.
        if (inner) {
            inner->rollback();
            EXPECT_EQ(preparedOnServer(), 0);
        }
        transaction.rollback();
        EXPECT_EQ(preparedOnServer(), 0) << savepoint;
    }
}

TEST_P(DbPgStatement, FailuresCarryTheServersCode)
{
    // Raises an error with whatever code it is passed, so each mapping can be tested without
    // staging a real deadlock or time-out.
    run(QStringLiteral("CREATE FUNCTION refuse(code TEXT) RETURNS INTEGER AS $$ BEGIN RAISE EXCEPTION 'refused %', code "
                       "USING ERRCODE = code; END $$ LANGUAGE plpgsql"));
    // Several server codes share one kind, and a code with no kind of its own comes back as Other.
    const struct {
        const char* code;
        Kind kind;
    } cases[] = {{"40P01", Kind::Busy},
                 {"40001", Kind::Busy},
                 {"55P03", Kind::Busy},
                 {"23505", Kind::UniqueViolation},
                 {"57014", Kind::Timeout},
                 {"P0001", Kind::Other}};
    db::Query kept(connection(), QStringLiteral("SELECT refuse(?)"));
    for (const auto& failure : cases)
        for (int run = 0; run < 2; ++run) {  // unnamed, then prepared
            const QString code = QString::fromLatin1(failure.code);
            const auto error = failureOf([&] { kept.exec({code}); });
            EXPECT_EQ(error.nativeCode(), code);
            EXPECT_EQ(error.kind(), failure.kind) << failure.code;
            // The server's message comes first and the statement's text follows it.
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("refused ") + code)) << error.what();
            EXPECT_TRUE(error.description().contains(QStringLiteral("SELECT refuse(?)"))) << error.what();
        }
    // Here the table itself is absent, so the server rejects the statement before any row is read.
    const auto missing = failureOf([&] { db::scalar(connection(), QStringLiteral("SELECT x FROM Missing WHERE x = ?"), {1}); });
    EXPECT_EQ(missing.nativeCode(), QStringLiteral("42P01"));
    EXPECT_TRUE(missing.description().startsWith(QStringLiteral("relation \"missing\" does not exist")))
        << missing.what();
    const auto clash = failureOf([&] { db::execute(connection(), kInsert, {2, QStringLiteral("two")}); });
    EXPECT_TRUE(clash.isUniqueViolation()) << clash.what();
    // PostgreSQL's default name for the primary key constraint of Kept, folded to lower case.
    EXPECT_TRUE(clash.description().contains(QStringLiteral("kept_pkey"))) << clash.what();
}

TEST_P(DbPgStatement, CountsAndIdentities)
{
    run(QStringLiteral("CREATE TABLE Numbered (Id SERIAL PRIMARY KEY, Name TEXT)"));
    db::Query insert(connection(), QStringLiteral("INSERT INTO Numbered (Name) VALUES (?)"));
    // A new SERIAL starts at 1, so the loop counter is also the identity expected from each
    // insert.
    for (std::int64_t id = 1; id <= 3; ++id) {
        insert.exec({QStringLiteral("n")});
        EXPECT_EQ(insert.rowsAffected(), 1);
        EXPECT_EQ(insert.lastInsertId(), id);
    }
    db::Query update(connection(), QStringLiteral("UPDATE Kept SET Name = ? WHERE Name = ?"));
    EXPECT_EQ(update.exec({QStringLiteral("x"), QStringLiteral("odd")}).rowsAffected(), 3);
    // The previous run renamed all three "odd" rows to "x", so none match now.
    EXPECT_EQ(update.exec({QStringLiteral("y"), QStringLiteral("odd")}).rowsAffected(), 0);
    db::Query read(connection(), QStringLiteral("SELECT Id, Name, Id * 1.5 AS Half FROM Kept WHERE Id > ?"));
    read.exec({0});
    EXPECT_EQ(read.columnCount(), 3);
    EXPECT_TRUE(read.holdsNumbers(0));
    EXPECT_FALSE(read.holdsNumbers(1));
    EXPECT_TRUE(read.holdsNumbers(2));
    // For a SELECT this is the number of rows in the result, known here before next() has been
    // called.
    EXPECT_EQ(read.rowsAffected(), 6);
}

// Hands each cell over as its kind names it; takes the server's own texts.
class CellKinds final : public db::CellReader {
public:
    QStringList cells;
    QList<int> announced;

private:
    // Answering true makes NUMERIC and date cells arrive through text(), which is what the
    // expected cells below rely on.
    bool takesServerText() const override { return true; }
    void integer(std::int64_t value) override { cells << QString("integer %1").arg(value); }
    void real(double value) override { cells << QString("real %1").arg(value); }
    void text(const char* utf8, qsizetype size) override { cells << "text " + QString::fromUtf8(utf8, size); }
    void variant(const QVariant& value) override
    {
        cells << (value.isNull() ? QString("null") : QString("variant %1 %2").arg(value.typeName(), value.toString()));
    }
    // Records the column indexes so the test can check that each column is announced once and in
    // order, NULLs included.
    void at(int index) override { announced << index; }
};

// Texts, NUMERICs and dates come as the server's text, whole numbers as integers, NULL as null,
// from a result read whole and from one streamed.
TEST_P(DbPgStatement, TextsAndNumericsAreReadAsTheirText)
{
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "read whole");
        // The cast fixes the scale at four, so the bound 12.5 must come back as 12.5000. The last
        // column has letters outside ASCII to check the UTF-8 decoding and its byte length.
        db::Query query(connection(), QStringLiteral("SELECT Name, CAST(? AS NUMERIC(19,4)), Id, CAST(NULL AS TEXT),"
                                                     " CAST(NULL AS NUMERIC), DATE '2026-03-02', 'Grüße'::varchar"
                                                     " FROM Kept WHERE Id = ?"));
        if (streamed)
            query.streamRows();
        for (int run = 0; run < 2; ++run) {
            query.exec({QStringLiteral("12.5"), 3});
            ASSERT_TRUE(query.next());
            CellKinds kinds;
            query.readRow(7, kinds);
            EXPECT_EQ(kinds.cells, (QStringList{"text odd", "text 12.5000", "integer 3", "null", "null",
                                                "text 2026-03-02", "text Grüße"}));
            EXPECT_EQ(kinds.announced, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
            // Columns 0, 1 and 6 arrive as text; mid(5) strips the "text " prefix so that value()
            // can be compared with the same content.
            for (const int text : {0, 1, 6})
                EXPECT_EQ(query.value(text).toString(), kinds.cells[text].mid(5));
            query.readToEnd();
        }
    }
}

KESTRIX_ONE_BACKEND(DbPgStatement, PostgreSQL);

}  // namespace
