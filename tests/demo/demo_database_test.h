#pragma once

#include "support/backend_fixture.h"

#include "platform/db/row_writer.h"

namespace demo_test {

// A company database holding the record a first start writes before the
// demo business.
class DemoDatabaseTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::RowWriter(connection(), QStringLiteral("GLSetup"))
            .insert({{QStringLiteral("CompanyID"), QStringLiteral("DEMO")},
                     {QStringLiteral("CompanyName"), QStringLiteral("Demo Company")},
                     {QStringLiteral("DbID"), 7}});
    }
};

}  // namespace demo_test
