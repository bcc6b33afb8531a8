/*
 * Runs the shared check of upgrade steps against schema on the company scripts.
 */
#include "support/company_template.h"
#include "support/schema_versions.h"

#include <gtest/gtest.h>

namespace {

TEST(SchemaVersions, CompanyUpgradeStepsRecordTheCompanySchema)
{
    testsupport::expectStepsRecordTheSchema(testsupport::companySchemaScript(), "sql_db");
}

}  // namespace
