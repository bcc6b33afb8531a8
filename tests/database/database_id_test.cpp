/*
 * Checks that getDbId follows the stored company id from call to call and gives 0 when there is no
 * record, the id is NULL or the read fails.
 */
#include "support/backend_fixture.h"
#include "support/builders/company_options.h"

#include "database/database_id.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

class DatabaseIdTest : public testsupport::CompanyDatabaseTest {
protected:
    void run(const QString& sql, const std::vector<db::Value>& values = {})
    {
        db::execute(connection(), sql, values);
    }
    void insertSetup(const db::Value& dbId) { testsupport::CompanyOptions::blank().dbId(dbId).insert(connection()); }
};

TEST_P(DatabaseIdTest, NoCompanyRecordGivesZero)
{
    EXPECT_EQ(database::getDbId(connection()), 0);
}

TEST_P(DatabaseIdTest, NullIdGivesZero)
{
    insertSetup({});
    EXPECT_EQ(database::getDbId(connection()), 0);
}

TEST_P(DatabaseIdTest, StoredIdOnEveryCallAndAChangeAtOnce)
{
    insertSetup(7);
    EXPECT_EQ(database::getDbId(connection()), 7);
    EXPECT_EQ(database::getDbId(connection()), 7);
    // Changed by plain SQL between calls, so an id remembered from the earlier reads would still
    // come back as 7.
    run("UPDATE GLSetup SET DbID = 9");
    EXPECT_EQ(database::getDbId(connection()), 9);
}

TEST_P(DatabaseIdTest, AFailingReadGivesZeroWithoutAnError)
{
    insertSetup(7);
    // With 7 already stored, the 0 below can only come from the failed read.
    run("DROP TABLE GLSetup");
    EXPECT_EQ(database::getDbId(connection()), 0);
}

KESTRIX_BOTH_BACKENDS(DatabaseIdTest);

}  // namespace
