/*
 * Provokes database failures on a live backend and checks how the thrown DatabaseError sorts and
 * describes them. The helper failureOf turns a throwing statement into an error object the tests
 * can examine. Clashes and message wording are checked on both backends, while lock contention and
 * time-outs each need a suite tied to one backend, because they are provoked with that backend's
 * own settings.
 */
#include "support/backend_fixture.h"

#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::BackendTest;
using Kind = db::DatabaseError::Kind;

// Returns the error by value so it outlives the catch block. A statement that does not throw
// yields Kind::Other too, so a test expecting Other must also check the description.
db::DatabaseError failureOf(const std::function<void()>& statement)
{
    try {
        statement();
    } catch (const db::DatabaseError& error) {
        return error;
    }
    return db::DatabaseError(Kind::Other, QStringLiteral("(no error)"), QStringLiteral("none"));
}

class DbErrors : public BackendTest {};

TEST_P(DbErrors, UniqueClashesAreUniqueViolations)
{
    db::execute(connection(), QStringLiteral("CREATE TABLE Parties (PartyId INTEGER PRIMARY KEY, Code TEXT)"));
    db::execute(connection(), QStringLiteral("CREATE UNIQUE INDEX PartiesCode ON Parties (Code)"));
    db::execute(connection(), QStringLiteral("INSERT INTO Parties (PartyId, Code) VALUES (?, ?)"), {1, QStringLiteral("A")});
    // Each row breaks one constraint only: (2, "A") has a fresh id but a used code, and (1, "B") a
    // used id but a fresh code.
    const struct {
        const char* what;
        int id;
        const char* code;
    } clashes[] = {{"unique index", 2, "A"}, {"primary key", 1, "B"}};
    for (const auto& clash : clashes) {
        const auto error = failureOf([&] {
            db::execute(connection(), QStringLiteral("INSERT INTO Parties (PartyId, Code) VALUES (?, ?)"),
                        {clash.id, QString::fromLatin1(clash.code)});
        });
        EXPECT_EQ(error.kind(), Kind::UniqueViolation) << clash.what << ": " << error.what();
        EXPECT_FALSE(error.nativeCode().isEmpty()) << clash.what;
    }
}

TEST_P(DbErrors, MessageNamesTheStatementButNotTheValues)
{
    const auto error = failureOf([&] {
        db::execute(connection(), QStringLiteral("INSERT INTO NoSuchTable (Secret) VALUES (?)"),
                    {QStringLiteral("hunter2")});
    });
    EXPECT_EQ(error.kind(), Kind::Other);
    EXPECT_TRUE(error.description().contains(u"INSERT INTO NoSuchTable (Secret)")) << error.what();
    // Compared without case because PostgreSQL folds unquoted names to lower case in its own
    // message.
    EXPECT_TRUE(error.description().contains(u"nosuchtable", Qt::CaseInsensitive)) << error.what();
    EXPECT_FALSE(error.description().contains(u"hunter2")) << error.what();
}

KESTRIX_BOTH_BACKENDS(DbErrors);

class DbSqliteErrors : public BackendTest {};

TEST_P(DbSqliteErrors, SecondWriterIsBusy)
{
    db::execute(connection(), QStringLiteral("CREATE TABLE T (X INTEGER)"));
    // Must stay alive while the second transaction is opened. Neither transaction runs a
    // statement, so the clash has to come from opening them.
    db::Transaction writer(connection());
    const auto other = connection().second();
    // Give up at once rather than after the half-hour command time-out.
    db::execute(*other, QStringLiteral("PRAGMA busy_timeout = 0"));
    const auto error = failureOf([&] { db::Transaction second(*other); });
    EXPECT_EQ(error.kind(), Kind::Busy) << error.what();
}

KESTRIX_ONE_BACKEND(DbSqliteErrors, SQLite);

class DbPostgresErrors : public BackendTest {};

TEST_P(DbPostgresErrors, StatementTimeOutIsTimeout)
{
    // PostgreSQL counts this in milliseconds, so the five-second sleep is cut off after about 0.05
    // s.
    db::execute(connection(), QStringLiteral("SET statement_timeout = 50"));
    const auto error = failureOf([&] { db::execute(connection(), QStringLiteral("SELECT pg_sleep(5)")); });
    EXPECT_EQ(error.kind(), Kind::Timeout) << error.what();
}

KESTRIX_ONE_BACKEND(DbPostgresErrors, PostgreSQL);

}  // namespace
