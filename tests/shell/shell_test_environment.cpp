#include "shell_test_environment.h"

#include "platform/settings/registry_value.h"
#include "support/configuration_value.h"

#include <QDir>

namespace shell_test {

ShellTestEnvironment::ShellTestEnvironment()
{
    for (const char* name : {"SharedData", "Reports"})
        testsupport::setConfigurationValue(platform::RegistryValue::LocalMachine, QLatin1String(name),
                                           QDir(folder()).filePath(QLatin1String(name)));
}

ShellTestEnvironment::~ShellTestEnvironment() = default;

void ShellTestEnvironment::setUserValue(const QString& name, const QString& value)
{
    testsupport::setConfigurationValue(platform::RegistryValue::CurrentUser, name, value);
}

QString ShellTestEnvironment::userValue(const QString& name)
{
    return testsupport::configurationValue(platform::RegistryValue::CurrentUser, name);
}

}  // namespace shell_test
