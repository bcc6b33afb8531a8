/*
 * Adds redirected settings files to the company database fixture, and takes them away again before
 * the database goes.
 */
#include "settings_database_test.h"

#include "configuration_value.h"

#include "platform/settings/registry_value.h"

namespace testsupport {

void SettingsDatabaseTest::SetUp()
{
    CompanyDatabaseTest::SetUp();
    // A skip or fatal failure in the base only returns from the base's SetUp, so it is checked
    // again here.
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(folder_.isValid());
    settings_.emplace(folder_.path());
    // Written after the redirection, which has to be in force first.
    setMachineValue(QStringLiteral("Reports"), reportsFolder());
    setMachineValue(QStringLiteral("SharedData"), path(QStringLiteral("shared")));
}

void SettingsDatabaseTest::TearDown()
{
    settings_.reset();
    CompanyDatabaseTest::TearDown();
}

void SettingsDatabaseTest::setMachineValue(const QString& name, const QString& text)
{
    setConfigurationValue(platform::RegistryValue::LocalMachine, name, text);
}

void SettingsDatabaseTest::setUserValue(const QString& name, const QString& text)
{
    setConfigurationValue(platform::RegistryValue::CurrentUser, name, text);
}

}  // namespace testsupport
