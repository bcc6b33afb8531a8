/*
 * Checks that the company's database id is read from GLSetup on each call, with 0 standing for a
 * missing record, a null id and a failed read alike.
 */
#include "gl/shared/database_id.h"
#include "gl_database_test.h"

#include "platform/db/connection.h"

namespace {

class DatabaseIdTest : public GlDatabaseTest {};

TEST_P(DatabaseIdTest, NoCompanyRecordGivesZero)
{
    EXPECT_EQ(gl::getDbId(connection()), 0);
}

TEST_P(DatabaseIdTest, NullIdGivesZero)
{
    run("INSERT INTO GLSetup (CompanyID) VALUES ('C01')");
    EXPECT_EQ(gl::getDbId(connection()), 0);
}

TEST_P(DatabaseIdTest, StoredIdOnEveryCallAndAChangeAtOnce)
{
    insertSetup(7);
    EXPECT_EQ(gl::getDbId(connection()), 7);
    EXPECT_EQ(gl::getDbId(connection()), 7);
    // Changing the row by SQL shows that 7 is not held over from the earlier calls.
    run("UPDATE GLSetup SET DbID = 9");
    EXPECT_EQ(gl::getDbId(connection()), 9);
}

TEST_P(DatabaseIdTest, AFailingReadGivesZeroWithoutAnError)
{
    insertSetup(7);
    run("DROP TABLE GLSetup");
    EXPECT_EQ(gl::getDbId(connection()), 0);
}

KESTRIX_BOTH_BACKENDS(DatabaseIdTest);

}  // namespace
