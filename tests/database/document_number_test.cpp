#include "support/backend_fixture.h"

#include "core/error.h"
#include "database/document_number.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using database::insertWithNextNumber;
using database::NumberScope;

// Documents numbered per location, as every document table is: a unique
// index on the number key, and another unique key to clash on.
class DocumentNumberTest : public testsupport::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        database::runSchemaText(connection(),
                                "CREATE TABLE Docs (LocID INTEGER NOT NULL, DocNo INTEGER NOT NULL,"
                                " Ref @TEXT@ NOT NULL, Writer INTEGER);\n"
                                "CREATE UNIQUE INDEX DocsNumber ON Docs (LocID, DocNo);\n"
                                "CREATE UNIQUE INDEX DocsRef ON Docs (Ref);\n",
                                "docs.sql");
    }

    static NumberScope location(int locId) { return {"Docs", "DocNo", {{"LocID", locId}}}; }

    // One save: a transaction, a number, a row; the row's fields given to
    // the numbered insert itself when `ownNumber`.
    static std::int64_t saveDocument(db::Connection& connection, int locId, int writer = 0, bool ownNumber = false)
    {
        db::Transaction transaction(connection);
        // A Ref no other writer takes, whatever number the row gets.
        static std::atomic<int> refs = 0;
        const std::int64_t number =
            ownNumber ? database::insertRowWithNextNumber(
                            connection, location(locId),
                            {{"LocID", locId}, {"Ref", QString("R%1").arg(++refs)}, {"Writer", writer}})
                      : insertWithNextNumber(connection, location(locId), [&](std::int64_t n) {
                            insertDocument(connection, locId, n, QString("L%1-%2").arg(locId).arg(n), writer);
                        });
        transaction.commit();
        return number;
    }

    static void insertDocument(db::Connection& connection, int locId, std::int64_t number, const QString& ref,
                               int writer = 0)
    {
        db::execute(connection, "INSERT INTO Docs (LocID, DocNo, Ref, Writer) VALUES (?, ?, ?, ?)",
                    {locId, number, ref, writer});
    }

    std::vector<std::int64_t> numbersAt(int locId)
    {
        db::Query query(connection(), "SELECT DocNo FROM Docs WHERE LocID = ? ORDER BY DocNo");
        query.exec({locId});
        std::vector<std::int64_t> numbers;
        while (query.next())
            numbers.push_back(query.integer("DocNo"));
        return numbers;
    }
};

TEST_P(DocumentNumberTest, TwoWritersAtOnceLoseNoNumber)
{
    constexpr int kWriters = 2;
    constexpr int kDocuments = 200;
    std::latch start(kWriters);
    std::vector<std::string> failures(kWriters);
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer)
        writers.emplace_back([&, writer] {
            try {
                // Qt SQL connections belong to the thread that made them.
                db::Connection connection(connectionString());
                connection.open();
                start.arrive_and_wait();
                // The second writer's rows are numbered by their own insert.
                for (int i = 0; i < kDocuments; ++i)
                    saveDocument(connection, 1, writer + 1, writer == 1);
            } catch (const std::exception& error) {
                failures[writer] = error.what();
            }
        });
    for (auto& writer : writers)
        writer.join();
    for (const auto& failure : failures)
        EXPECT_EQ(failure, "");

    const auto numbers = numbersAt(1);
    ASSERT_EQ(numbers.size(), std::size_t(kWriters * kDocuments));
    for (std::size_t i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], std::int64_t(i + 1));
    for (int writer = 1; writer <= kWriters; ++writer)
        EXPECT_EQ(db::scalar(connection(), "SELECT COUNT(*) FROM Docs WHERE Writer = ?", {writer}).toInt(),
                  kDocuments);
}

TEST_P(DocumentNumberTest, EachScopeCountsFromItsOwnHighestNumber)
{
    const struct {
        int locId;
        std::int64_t first;
        std::int64_t expected;
    } steps[] = {
        {1, 1, 1}, {1, 1, 2}, {2, 1, 1}, {1, 1, 3},
        {3, 100, 100},  // a starting number for an empty scope
        {3, 100, 101},
        {3, 50, 102},   // a lower start never goes back
        {2, 10, 10},    // a higher start skips ahead
        {2, 1, 11},
    };
    int ref = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "location " << step.locId << ", first " << step.first);
        db::Transaction transaction(connection());
        // Every other step numbered by its own insert: both ways count alike.
        const std::int64_t number =
            ++ref % 2 == 0
                ? database::insertRowWithNextNumber(connection(), location(step.locId),
                                                    {{"LocID", step.locId}, {"Ref", QString("R%1").arg(ref)}}, step.first)
                : insertWithNextNumber(
                      connection(), location(step.locId),
                      [&](std::int64_t n) { insertDocument(connection(), step.locId, n, QString("R%1").arg(ref)); },
                      step.first);
        transaction.commit();
        EXPECT_EQ(number, step.expected);
    }
    EXPECT_EQ(numbersAt(1), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(numbersAt(2), (std::vector<std::int64_t>{1, 10, 11}));
    EXPECT_EQ(numbersAt(3), (std::vector<std::int64_t>{100, 101, 102}));
}

TEST_P(DocumentNumberTest, NumbersNamedElsewhereAreNotHandedOutAgain)
{
    // Links: documents of other tables naming a number of the scope, as
    // receipts name the order they were taken against.
    database::runSchemaText(connection(), "CREATE TABLE Links (LocID INTEGER, Named INTEGER);\n", "links.sql");
    run("INSERT INTO Links (LocID, Named) VALUES (1, 7), (1, 3), (2, 40), (1, NULL)");
    NumberScope scope = location(1);
    scope.alsoCounted = {{"Links", "Named", {{"LocID", 1}}}};
    EXPECT_EQ(database::nextNumber(connection(), scope), 8);
    const auto save = [&] {
        db::Transaction transaction(connection());
        const std::int64_t number = insertWithNextNumber(
            connection(), scope, [&](std::int64_t n) { insertDocument(connection(), 1, n, QString("N%1").arg(n)); });
        transaction.commit();
        return number;
    };
    EXPECT_EQ(save(), 8);
    EXPECT_EQ(save(), 9);
    // A document deleted: its number stays named by the link.
    run("DELETE FROM Docs");
    run("INSERT INTO Links (LocID, Named) VALUES (1, 9)");
    EXPECT_EQ(save(), 10);
    // Another location's links count nothing here.
    EXPECT_EQ(database::nextNumber(connection(), location(2)), 1);
}

TEST_P(DocumentNumberTest, ScopeWithoutValueIsRefused)
{
    db::Transaction transaction(connection());
    EXPECT_THROW(insertWithNextNumber(connection(), {"Docs", "DocNo", {{"LocID", db::Value()}}},
                                      [](std::int64_t) {}),
                 core::Error);
}

// A clash on a key other than the number: trying other numbers cannot help.
TEST_P(DocumentNumberTest, ClashOnAnotherKeyIsReportedAtOnceAndUndone)
{
    saveDocument(connection(), 1);
    db::Transaction transaction(connection());
    int calls = 0;
    try {
        insertWithNextNumber(connection(), location(1), [&](std::int64_t n) {
            ++calls;
            insertDocument(connection(), 1, n, "Fresh");
            insertDocument(connection(), 1, n + 1000, "l1-1");  // the first document's Ref, in another case
        });
        FAIL() << "the clash went unreported";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.isUniqueViolation()) << error.description().toStdString();
    }
    EXPECT_EQ(calls, 1);
    // The transaction goes on without the half-written document.
    insertDocument(connection(), 2, 1, "Other");
    transaction.commit();
    EXPECT_EQ(numbersAt(1), std::vector<std::int64_t>{1});
    EXPECT_EQ(numbersAt(2), std::vector<std::int64_t>{1});
}

// The same for a row numbered by its own insert: the clash leaves no row
// and comes back as the database's error.
TEST_P(DocumentNumberTest, ClashOnAnotherKeyOfAnOwnNumberedRowIsReported)
{
    saveDocument(connection(), 1);
    db::Transaction transaction(connection());
    EXPECT_THROW(database::insertRowWithNextNumber(connection(), location(1), {{"LocID", 1}, {"Ref", "l1-1"}}),
                 db::DatabaseError);
    insertDocument(connection(), 2, 1, "Other");
    transaction.commit();
    EXPECT_EQ(numbersAt(1), std::vector<std::int64_t>{1});
    EXPECT_EQ(numbersAt(2), std::vector<std::int64_t>{1});
}

KESTRIX_BOTH_BACKENDS(DocumentNumberTest);

// Another workstation taking the number between the read and the insert.
// On SQLite the running save holds the write lock, so no other writer gets
// in: this is PostgreSQL's case.
class DocumentNumberRaceTest : public DocumentNumberTest {};

TEST_P(DocumentNumberRaceTest, NumberTakenMeanwhileIsRetriedUpToTheLimit)
{
    const struct {
        int takenFirst;  // attempts on which the other workstation gets in first
        std::int64_t saved;
        const char* error;
    } cases[] = {
        {0, 1, ""},
        {2, 3, ""},
        {database::kNumberAttempts, 0, "Could not take a new number for Docs after 5 attempts."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "taken first " << c.takenFirst);
        db::execute(connection(), "DELETE FROM Docs");
        db::Connection other(connectionString());
        db::Transaction transaction(connection());
        int calls = 0;
        std::int64_t saved = 0;
        std::string error;
        try {
            saved = insertWithNextNumber(connection(), location(1), [&](std::int64_t n) {
                if (++calls <= c.takenFirst)
                    insertDocument(other, 1, n, QString("Other %1").arg(n), 2);
                insertDocument(connection(), 1, n, QString("Mine %1").arg(n), 1);
            });
        } catch (const core::Error& failure) {
            error = failure.description().toStdString();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(calls, std::min(c.takenFirst + 1, database::kNumberAttempts));
        // Still usable: a later statement of the save goes through.
        insertDocument(connection(), 2, 1, "Later", 1);
        transaction.commit();
        EXPECT_EQ(db::scalar(connection(), "SELECT COUNT(*) FROM Docs WHERE LocID = 1 AND Writer = 1").toInt(),
                  c.saved ? 1 : 0);
        EXPECT_EQ(db::scalar(connection(), "SELECT COUNT(*) FROM Docs WHERE Writer = 2").toInt(), c.takenFirst);
    }
}

KESTRIX_ONE_BACKEND(DocumentNumberRaceTest, PostgreSQL);

}  // namespace
