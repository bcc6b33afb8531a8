/*
 * Checks the triggers that record each inserted, updated or deleted row in xMasterLog, together
 * with the key, location, user and host. The tests log in, create the log tables, then the
 * triggers of one table, change rows with plain SQL and read the log back in order. The tables
 * must come before the triggers, which are refused without them. Other tests cover what happens
 * when creation is refused, repeated or undone.
 */
#include "support/backend_fixture.h"

#include "core/error.h"
#include "database/catalogue.h"
#include "database/change_log.h"
#include "platform/db/query.h"
#include "platform/db/session_identity.h"

#include <gtest/gtest.h>

namespace {

namespace changelog = database::changelog;

struct LogRow {
    int location;
    int kind;
    QString table;
    QString filter;
    QString user;
    QString host;
};

class ChangeLogTest : public testsupport::CompanyDatabaseTest {
protected:
    // The login name is set through a free function, not on the connection, so it is cleared here
    // to keep one test's user out of the next.
    void TearDown() override
    {
        db::setLoginName({});
        CompanyDatabaseTest::TearDown();
    }

    // The connection opens again as the program's next login would.
    void logInAs(const QString& user)
    {
        // The name is set before the connection opens, so that the new session starts with it.
        db::setLoginName(user);
        connection().close();
        connection().open();
    }

    std::vector<LogRow> logRows()
    {
        // The tests compare by position, so the rows must come in the order they were logged.
        db::Query rows(connection(), "SELECT * FROM xMasterLog ORDER BY LogID");
        rows.exec();
        std::vector<LogRow> found;
        while (rows.next())
            found.push_back({int(rows.integer("LocID")), int(rows.integer("TranType")), rows.text("LogTable"),
                             rows.text("Filter"), rows.text("UserID"), rows.text("MachineID")});
        return found;
    }

    // PostgreSQL's catalogue spells the key columns in lower case.
    QStringList filters()
    {
        QStringList all;
        // Lower case is applied to the whole filter, values included, so expected texts must spell
        // the key values in lower case as well.
        for (const LogRow& row : logRows())
            all << row.filter.toLower();
        return all;
    }

    // The default location 7 differs from the LocID of the rows the tests write, which shows that
    // the log takes it from here and not from the row.
    void logged(const QString& table, const QString& location = "7")
    {
        changelog::createLogTables(connection());
        changelog::createLogTriggers(connection(), table, location);
    }
};

TEST_P(ChangeLogTest, EveryRowOfAStatementIsLoggedWithKindKeyLocationUserAndHost)
{
    logInAs("CLERK");
    logged("ICRECH");
    run("INSERT INTO ICRECH (LocID, DocNo) VALUES (1, 10), (1, 11)");
    run("UPDATE ICRECH SET DocNo = DocNo + 100 WHERE LocID = 1");
    run("DELETE FROM ICRECH WHERE DocNo = 110");

    // Two rows inserted, the same two updated and one deleted make five entries: 10 and 11 become
    // 110 and 111, and then 110 goes.
    const std::vector<LogRow> rows = logRows();
    ASSERT_EQ(rows.size(), 5u);
    const int kinds[] = {changelog::kInserted, changelog::kInserted, changelog::kUpdated, changelog::kUpdated,
                         changelog::kDeleted};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].kind, kinds[i]) << i;
        EXPECT_EQ(rows[i].location, 7);
        EXPECT_EQ(rows[i].table.toUpper(), "ICRECH");
        EXPECT_EQ(rows[i].user, "CLERK");
        EXPECT_EQ(rows[i].host, db::workstationName());
    }
    // An update records the key the row has afterwards.
    EXPECT_EQ(filters(), QStringList({"locid=1 and docno=10", "locid=1 and docno=11", "locid=1 and docno=110",
                                      "locid=1 and docno=111", "locid=1 and docno=110"}));
}

TEST_P(ChangeLogTest, ADeleteIsLoggedUnderTheUserWhoDeletedNotTheOneWhoSaved)
{
    logInAs("ALICE");
    logged("ICRECH");
    run("INSERT INTO ICRECH (LocID, DocNo, AuditUser) VALUES (1, 10, 'ALICE')");
    logInAs("BOB");
    // The row still names ALICE in AuditUser when BOB deletes it, so a trigger that took the user
    // from the row would log the wrong one.
    run("DELETE FROM ICRECH");
    const std::vector<LogRow> rows = logRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].user, "ALICE");
    EXPECT_EQ(rows[1].user, "BOB");
}

TEST_P(ChangeLogTest, WithoutALoginTheDatabaseUserIsRecorded)
{
    logInAs({});
    logged("ICRECH");
    run("INSERT INTO ICRECH (LocID, DocNo) VALUES (1, 10)");
    // SQLite has no database users, so there the name expected is that of the system user from the
    // environment.
    const QString expected = backend() == db::Backend::PostgreSQL ? connection().property("User ID")
                                                                  : qEnvironmentVariable("USER");
    ASSERT_EQ(logRows().size(), 1u);
    EXPECT_EQ(logRows().front().user, expected);
}

TEST_P(ChangeLogTest, TextKeysAreQuotedWithAQuoteInsideDoubledAndTheFilterIsCutAt255)
{
    logged("GLAMF");
    // The text before the value, accountid=', takes 11 characters, so 244 of the 300 nines fit
    // into 255 and the closing quote is cut off.
    const QString longCode = QString(300, u'9');
    run("INSERT INTO GLAMF (AccountID, AccountName) VALUES (?, 'Mr O''Brien'), (?, 'Long')",
        {QStringLiteral("01-O'B"), longCode});
    const QStringList all = filters();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0], "accountid='01-o''b'");
    EXPECT_EQ(all[1].size(), 255);
    EXPECT_TRUE(all[1].startsWith("accountid='999"));
}

TEST_P(ChangeLogTest, DeletedLinesOfADocumentNameTheDocument)
{
    logged("ICRECD", "3");
    run("INSERT INTO ICRECD (DocNo, LocID, ItemID) VALUES (5, 2, 'A'), (5, 2, 'B'), (5, 2, 'C')");
    // The inserts are logged by the line's own key, DetID, so the lowest one belongs to the first
    // entry.
    const qlonglong first = value("SELECT MIN(DetID) FROM ICRECD").toLongLong();
    run("DELETE FROM ICRECD");
    const QStringList all = filters();
    // Three inserts come first and three deletes after them. The deletes name the document by
    // location and number, so their texts are all the same.
    ASSERT_EQ(all.size(), 6);
    EXPECT_EQ(all[0], QStringLiteral("detid=%1").arg(first));
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(all[i], "locid=2 and docno=5");
}

TEST_P(ChangeLogTest, ALocationThatIsNoNumberWritesZero)
{
    logged("ICRECH", "shop");
    run("INSERT INTO ICRECH (LocID, DocNo) VALUES (1, 10)");
    ASSERT_EQ(logRows().size(), 1u);
    EXPECT_EQ(logRows().front().location, 0);
}

TEST_P(ChangeLogTest, TriggersAreRefusedWithoutTheLogTableAndKeepWhatWasThere)
{
    EXPECT_FALSE(changelog::logTableExists(connection()));
    EXPECT_THROW(changelog::createLogTriggers(connection(), "ICRECH", "1"), core::Error);
    // A refused call must leave no trigger behind, or the next write to the table would try to log
    // into a table that does not exist.
    for (const QString& name : changelog::triggerNames("ICRECH"))
        EXPECT_FALSE(database::catalogue::hasTrigger(connection(), name)) << name.toStdString();

    logged("ICRECH");
    EXPECT_TRUE(changelog::logTableExists(connection()));
    // SQLite's DROP TABLE knows no CASCADE, while PostgreSQL needs it to drop a table together
    // with objects that depend on it.
    run(backend() == db::Backend::SQLite ? "DROP TABLE xMasterLog" : "DROP TABLE xMasterLog CASCADE");
    EXPECT_THROW(changelog::createLogTriggers(connection(), "ICRECH", "1"), core::Error);
    // The refusal has to come before the old triggers are touched, so those made earlier are still
    // there.
    for (const QString& name : changelog::triggerNames("ICRECH"))
        EXPECT_TRUE(database::catalogue::hasTrigger(connection(), name)) << name.toStdString();
}

TEST_P(ChangeLogTest, ATableWithoutPrimaryKeyIsRefused)
{
    changelog::createLogTables(connection());
    EXPECT_THROW(changelog::createLogTriggers(connection(), "SchemaVersion", "1"), core::Error);
    // The write must go through as usual and leave no entry, which shows that no trigger was left
    // half made.
    run("UPDATE SchemaVersion SET Version = Version");
    EXPECT_TRUE(logRows().empty());
}

TEST_P(ChangeLogTest, DroppedTriggersLogNothingMore)
{
    logged("ICRECH");
    changelog::dropLogTriggers(connection(), "ICRECH");
    // Dropping a second time, with no triggers left, must pass without an error.
    changelog::dropLogTriggers(connection(), "ICRECH");
    run("INSERT INTO ICRECH (LocID, DocNo) VALUES (1, 10)");
    EXPECT_TRUE(logRows().empty());
    for (const QString& name : changelog::triggerNames("ICRECH"))
        EXPECT_FALSE(database::catalogue::hasTrigger(connection(), name));
}

TEST_P(ChangeLogTest, CreatingTheLogTablesAgainCreatesOnlyWhatIsMissing)
{
    changelog::createLogTables(connection());
    run("DROP TABLE xImportLog");
    // xMasterLog is still there at this point, so creating both tables blindly would fail.
    EXPECT_NO_THROW(changelog::createLogTables(connection()));
    EXPECT_TRUE(database::catalogue::hasUserTable(connection(), "xImportLog"));
}

KESTRIX_BOTH_BACKENDS(ChangeLogTest);

}  // namespace
