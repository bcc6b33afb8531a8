/*
 * Checks the stamp columns that database::stamped adds to a row before RowWriter inserts it: the
 * day, the database id and, for audited tables, the user and the time. The id comes from the
 * company options, which the fixture writes before each test. Tables spell these columns
 * differently, so the caller can name them.
 */
#include "support/backend_fixture.h"
#include "support/builders/company_options.h"

#include "core/date_formats.h"
#include "database/row_stamps.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

class RowStampsTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // The base set-up may skip or fail, and its return does not stop this method, so the
        // insert must not go on without a usable connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::CompanyOptions::blank().dbId(42).insert(connection());
    }
};

TEST_P(RowStampsTest, AMasterRowGetsTheDayAndTheDatabaseId)
{
    db::RowWriter(connection(), "GLOPT").insert(database::stamped(connection(), {{"OptID", 1}, {"OptName", "Area"}}));
    db::Query row(connection(), "SELECT OptName, SysDate, DbID FROM GLOPT WHERE OptID = 1");
    row.exec();
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.text("OptName"), "Area");
    EXPECT_EQ(row.text("SysDate"), core::sysDate(QDate::currentDate()));
    EXPECT_EQ(row.integer("DbID"), 42);
}

TEST_P(RowStampsTest, ColumnsAreSpelledAsTheTableSpellsThem)
{
    const db::Fields fields = database::stamped(connection(), {{"BookID", "JV"}}, {.dbId = "dbid"});
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[2].first, "dbid");
    db::RowWriter(connection(), "GLBOOKS").insert(fields);
    EXPECT_EQ(db::scalar(connection(), "SELECT dbid FROM GLBOOKS WHERE BookID = 'JV'").toInt(), 42);

    // Without a name for the id column the id is left out, and only the day is added.
    const db::Fields onlyDay = database::stamped(connection(), {}, {.dbId = {}});
    ASSERT_EQ(onlyDay.size(), 1u);
    EXPECT_EQ(onlyDay[0].first, "SysDate");
}

TEST_P(RowStampsTest, AnAuditedRowAlsoGetsTheUserAndTheMoment)
{
    // The second of slack on either side allows for a back end that stores the time less precisely
    // than the clock gives it.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    db::RowWriter(connection(), "GLAMF")
        .insert(database::stamped(connection(), {{"AccountID", "01-001-0001"}},
                                  {.auditUser = "AuditUser", .auditTime = "AuditTime"}, "ayesha"));
    db::Query row(connection(), "SELECT AuditUser, AuditTime, SysDate, DbID FROM GLAMF");
    row.exec();
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.text("AuditUser"), "ayesha");
    EXPECT_GE(row.dateTime("AuditTime"), before);
    EXPECT_LE(row.dateTime("AuditTime"), QDateTime::currentDateTime().addSecs(1));
    // The day is compared with the stored moment and not with today, so midnight passing after the
    // insert cannot fail the test.
    EXPECT_EQ(row.text("SysDate"), core::sysDate(row.dateTime("AuditTime").date()));
    EXPECT_EQ(row.integer("DbID"), 42);
}

KESTRIX_BOTH_BACKENDS(RowStampsTest);

}  // namespace
