/*
 * Compares, on both backends, the table names of the fixture's company database with those of an
 * empty database that ran the schema script, then checks that a table added to one stays out of
 * the next.
 */
#include "support/backend_fixture.h"
#include "support/company_template.h"
#include "database/table_names.h"

#include "database/schema_runner.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

class CompanyDatabaseFixtureTest : public testsupport::CompanyDatabaseTest {};

TEST_P(CompanyDatabaseFixtureTest, IsTheScriptsDatabaseAndEachStandsApart)
{
    testsupport::TestDatabase empty(backend(), testsupport::Schema::None);
    db::Connection scripted(empty.connectionString());
    database::runSchemaScript(scripted, testsupport::companySchemaScript());
    const QStringList schemaTables = tableNames(scripted);
    EXPECT_EQ(tableNames(connection()), schemaTables);

    // Scratch is created before the next database exists, so a shared store would show it there.
    db::execute(connection(), "CREATE TABLE Scratch (x INTEGER)");
    testsupport::TestDatabase next(backend(), testsupport::Schema::Company);
    db::Connection nextConnection(next.connectionString());
    EXPECT_EQ(tableNames(nextConnection), schemaTables);
}

KESTRIX_BOTH_BACKENDS(CompanyDatabaseFixtureTest);

}  // namespace
