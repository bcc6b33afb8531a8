/*
 * Runs lists of possible references to a record against a real company database and checks which
 * of them are reported as in use. usesOf returns the descriptions that have a row; refuseWhenInUse
 * turns the same findings into an error naming the subject, and stays silent when there are none.
 */
#include "support/backend_fixture.h"

#include "core/error.h"
#include "database/usage_check.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

class UsageCheckTest : public testsupport::CompanyDatabaseTest {
protected:
    // The two GLTRH entries overlap on purpose of the tests: a posted voucher meets both, an
    // unposted one only the last.
    std::vector<database::Reference> bookReferences(const QString& book) const
    {
        return {{"GLCONFIG", "BookID = ?", {book}, "book configurations"},
                {"GLTRH", "BookID = ? AND Posted = ?", {book, 1}, "posted vouchers"},
                {"GLTRH", "BookID = ?", {book}, "vouchers"}};
    }
};

TEST_P(UsageCheckTest, NamesEveryReferenceThatHasARowInItsOrder)
{
    EXPECT_EQ(database::usesOf(connection(), bookReferences("JV")), QStringList());
    db::execute(connection(), "INSERT INTO GLTRH (DetID, BookID, DocNo, DocMonth, DocDate, Posted) VALUES (1, 'JV', 1, 1, ?, 0)",
                {QDate(2026, 1, 5)});
    db::execute(connection(), "INSERT INTO GLCONFIG (BookID, ConfigID, AccountID) VALUES ('JV', 1, '01-001-0001')");
    // The voucher was inserted first, yet the configuration comes first, because the order is that
    // of the reference list. Posted is 0, so "posted vouchers" is left out.
    EXPECT_EQ(database::usesOf(connection(), bookReferences("JV")),
              QStringList({"book configurations", "vouchers"}));
    EXPECT_EQ(database::usesOf(connection(), bookReferences("CP")), QStringList());
}

TEST_P(UsageCheckTest, RefusesWithTheSubjectAndWhatUsesIt)
{
    EXPECT_NO_THROW(database::refuseWhenInUse(connection(), "The book JV", bookReferences("JV")));
    db::execute(connection(), "INSERT INTO GLTRH (DetID, BookID, DocNo, DocMonth, DocDate, Posted) VALUES (1, 'JV', 1, 1, ?, 1)",
                {QDate(2026, 1, 5)});
    try {
        database::refuseWhenInUse(connection(), "The book JV", bookReferences("JV"));
        ADD_FAILURE() << "a book in use was not refused";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "The book JV can not be deleted: it is used by posted vouchers, vouchers.");
    }
}

KESTRIX_BOTH_BACKENDS(UsageCheckTest);

}  // namespace
