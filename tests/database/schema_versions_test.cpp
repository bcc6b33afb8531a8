#include "support/company_database.h"
#include "support/schema_versions.h"

#include <gtest/gtest.h>

namespace {

TEST(SchemaVersions, CompanyUpgradeStepsRecordTheCompanySchema)
{
    testsupport::expectStepsRecordTheSchema(testsupport::companySchemaScript(), "sql_db");
}

}  // namespace
