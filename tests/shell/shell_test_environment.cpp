#include "shell_test_environment.h"

#include "platform/settings/registry_value.h"

#include <QDir>

namespace shell_test {

namespace {

const char* const machineVariable = "KESTRIX_MACHINE_CONFIG";
const char* const userVariable = "KESTRIX_USER_CONFIG";
const char* const protectedVariable = "KESTRIX_PROTECTED_CONFIG";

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
    : savedMachine_(qgetenv(machineVariable)),
      savedUser_(qgetenv(userVariable)),
      savedProtected_(qgetenv(protectedVariable))
{
    qputenv(machineVariable, QDir(folder()).filePath(QStringLiteral("machine.ini")).toLocal8Bit());
    qputenv(userVariable, QDir(folder()).filePath(QStringLiteral("user.ini")).toLocal8Bit());
    qputenv(protectedVariable, QDir(folder()).filePath(QStringLiteral("protected.ini")).toLocal8Bit());
    for (const char* name : {"SharedData", "Reports"}) {
        platform::RegistryValue machine = userConfig(QLatin1String(name));
        machine.setRoot(platform::RegistryValue::LocalMachine);
        machine.setValue(QDir(folder()).filePath(QLatin1String(name)));
        machine.save();
    }
}

ShellTestEnvironment::~ShellTestEnvironment()
{
    qputenv(machineVariable, savedMachine_);
    qputenv(userVariable, savedUser_);
    qputenv(protectedVariable, savedProtected_);
}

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
