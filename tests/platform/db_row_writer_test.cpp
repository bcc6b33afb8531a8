/*
 * Writes rows through db::RowWriter into a CustAccounts table and judges the result by reading it
 * back with separate SQL, so a writer error can't hide behind its own return value. SetUp makes
 * the table for each test, and the row counts rely on it starting empty. Most tests write first
 * and then look with count or a db::Query; the last one feeds in bad names and an empty key, which
 * must throw and leave the table as it was.
 */
#include "support/backend_fixture.h"

#include "core/error.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using testsupport::BackendTest;

class DbRowWriter : public BackendTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, as the connection is used below. A skip or fatal
        // failure in it only leaves that function, so it is asked for here before any SQL runs.
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Created with unquoted mixed-case names, as the schema does.
        db::execute(connection(), QStringLiteral("CREATE TABLE CustAccounts (AcCode TEXT, Branch TEXT, "
                                                 "Title TEXT, CreditLimit NUMERIC(19,4), OpenedOn DATE)"));
    }

    // The condition is pasted into the SQL text, so it has to be a literal of the test, with
    // values going through params. The default 1 = 1 counts the whole table.
    int count(const QString& where = QStringLiteral("1 = 1"), const std::vector<db::Value>& params = {})
    {
        return db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM CustAccounts WHERE ") + where, params)
            .toInt();
    }
};

TEST_P(DbRowWriter, InsertWritesEveryField)
{
    db::RowWriter writer(connection(), QStringLiteral("CustAccounts"));
    // The title holds a quote and a whole statement: pasted into the SQL it would end the literal,
    // so reading it back unchanged shows it travelled as data.
    writer.insert({{QStringLiteral("AcCode"), QStringLiteral("C-001")},
                   {QStringLiteral("Title"), QStringLiteral("'; DELETE FROM CustAccounts; --")},
                   {QStringLiteral("CreditLimit"), Decimal::fromUnits(12345678)},
                   {QStringLiteral("OpenedOn"), QDate(2024, 2, 29)}});
    db::Query read(connection(), QStringLiteral("SELECT * FROM CustAccounts"));
    read.exec();
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.text(QStringLiteral("AcCode")), QStringLiteral("C-001"));
    EXPECT_EQ(read.text(QStringLiteral("Title")), QStringLiteral("'; DELETE FROM CustAccounts; --"));
    EXPECT_EQ(read.decimal(QStringLiteral("CreditLimit")), Decimal::fromUnits(12345678));
    EXPECT_EQ(read.date(QStringLiteral("OpenedOn")), QDate(2024, 2, 29));
    // Branch was not among the inserted fields and the column has no default.
    EXPECT_TRUE(read.isNull(QStringLiteral("Branch")));
}

TEST_P(DbRowWriter, AnEmptyTextIsWrittenAsTextNotNull)
{
    // One text is a null QString and the other an empty one. In SQL a NULL never equals '', so the
    // count would be 0 if either had become NULL.
    db::RowWriter(connection(), QStringLiteral("CustAccounts"))
        .insert({{QStringLiteral("AcCode"), QString()}, {QStringLiteral("Title"), QStringLiteral("")}});
    EXPECT_EQ(count(QStringLiteral("AcCode = '' AND Title = ''")), 1);
}

TEST_P(DbRowWriter, UpdateChangesOnlyRowsMatchingTheWholeKey)
{
    db::RowWriter writer(connection(), QStringLiteral("CustAccounts"));
    const std::vector<std::pair<const char*, db::Value>> rows = {
        {"C-001", QStringLiteral("North")}, {"C-001", QStringLiteral("South")}, {"C-002", QStringLiteral("North")},
        {"C-003", db::Value()}};
    for (const auto& [code, branch] : rows)
        writer.insert({{QStringLiteral("AcCode"), QString::fromLatin1(code)}, {QStringLiteral("Branch"), branch}});

    // C-001 occurs twice and North twice, so matching on either key column alone would change two
    // rows instead of one.
    EXPECT_EQ(writer.update({{QStringLiteral("Title"), QStringLiteral("changed")}},
                            {{QStringLiteral("AcCode"), QStringLiteral("C-001")},
                             {QStringLiteral("Branch"), QStringLiteral("North")}}),
              1);
    // Branch = NULL is true for no row in SQL, so a null key value has to be matched as a NULL
    // test. Only C-003 has no branch.
    EXPECT_EQ(writer.update({{QStringLiteral("Title"), QStringLiteral("no branch")}},
                            {{QStringLiteral("Branch"), db::Value()}}),
              1);
    EXPECT_EQ(count(QStringLiteral("Title = ?"), {QStringLiteral("changed")}), 1);
    EXPECT_EQ(count(QStringLiteral("Title = ? AND AcCode = ?"), {QStringLiteral("no branch"), QStringLiteral("C-003")}), 1);
    // Of four rows two were changed; C-001 South and C-002 North keep their NULL title.
    EXPECT_EQ(count(QStringLiteral("Title IS NULL")), 2);
    EXPECT_EQ(writer.update({{QStringLiteral("Title"), QStringLiteral("x")}}, {{QStringLiteral("AcCode"), QStringLiteral("none")}}), 0);
}

TEST_P(DbRowWriter, UpsertInsertsOnceThenUpdates)
{
    db::RowWriter writer(connection(), QStringLiteral("CustAccounts"));
    const db::Fields key = {{QStringLiteral("AcCode"), QStringLiteral("C-009")}};
    // The table has no unique constraint, so a second insert would succeed and show only as a
    // count of 2.
    writer.upsert({{QStringLiteral("Title"), QStringLiteral("first")}}, key);
    writer.upsert({{QStringLiteral("Title"), QStringLiteral("second")}}, key);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT Title FROM CustAccounts WHERE AcCode = ?"),
                         {QStringLiteral("C-009")})
                  .toString(),
              QStringLiteral("second"));
}

TEST_P(DbRowWriter, NamesAreCheckedBeforeAnyStatement)
{
    EXPECT_THROW(db::RowWriter(connection(), QStringLiteral("CustAccounts; DROP TABLE CustAccounts")), core::Error);
    // The same table in lower case is accepted, since both databases ignore the case of unquoted
    // names.
    db::RowWriter writer(connection(), QStringLiteral("custaccounts"));
    EXPECT_THROW(writer.insert({{QStringLiteral("AcCode) VALUES ('x'); --"), QStringLiteral("y")}}), core::Error);
    // An empty key is refused rather than taken as a change to the whole table.
    EXPECT_THROW(writer.update({{QStringLiteral("Title"), QStringLiteral("t")}}, {}), core::Error);
    EXPECT_EQ(count(), 0);
}

KESTRIX_BOTH_BACKENDS(DbRowWriter);

}  // namespace
