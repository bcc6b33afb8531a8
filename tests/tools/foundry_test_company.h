#pragma once

#include "security_test_environment.h"

#include "platform/db/backend.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "tools/foundry/company_creation.h"
#include "tools/foundry/company_fields.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace foundry_test {

// A workstation with a store holding ADMIN ("admin secret"), scripted
// prompts, and new company databases on one back end, dropped at the end.
class FoundryTest : public testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    // The page-1 fields of a company database of this back end; `name` is
    // the server database or the file's base name.
    foundry::CompanyProfileFields profile(const QString& databaseId, const QString& name);
    foundry::CompanyCreation creation() const;
    security::SecretSeal seal() const;

    security_test::SecurityTestEnvironment environment_;
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;

private:
    QStringList serverDatabases_;
};

}  // namespace foundry_test
