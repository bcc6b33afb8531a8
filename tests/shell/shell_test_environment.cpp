#include "shell_test_environment.h"

#include "platform/settings/registry_value.h"

#include <QDir>

namespace shell_test {

namespace {

platform::RegistryValue userConfig(const QString& name)
{
    platform::RegistryValue value;
    value.setRoot(platform::RegistryValue::CurrentUser);
    value.setKeyPath(QStringLiteral("SOFTWARE\\Kestrix\\Configuration"));
    value.setValueName(name);
    return value;
}

}  // namespace

ShellTestEnvironment::ShellTestEnvironment()
{
    for (const char* name : {"SharedData", "Reports"}) {
        platform::RegistryValue machine = userConfig(QLatin1String(name));
        machine.setRoot(platform::RegistryValue::LocalMachine);
        machine.setValue(QDir(folder()).filePath(QLatin1String(name)));
        machine.save();
    }
}

ShellTestEnvironment::~ShellTestEnvironment() = default;

void ShellTestEnvironment::setUserValue(const QString& name, const QString& value)
{
    platform::RegistryValue registry = userConfig(name);
    registry.setValue(value);
    registry.save();
}

QString ShellTestEnvironment::userValue(const QString& name)
{
    return userConfig(name).value();
}

}  // namespace shell_test
