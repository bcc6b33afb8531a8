/*
 * Gives a test settings and prompts of its own. The members put the temporary settings in place
 * before the constructor's body runs, so the two folder settings are written there.
 */
#include "shell_test_environment.h"

#include "platform/settings/registry_value.h"
#include "support/configuration_value.h"

#include <QDir>

#include <gtest/gtest.h>

namespace shell_test {

ShellTestEnvironment::ShellTestEnvironment()
{
    // Only the paths are stored; the folders themselves are not created here.
    for (const char* name : {"SharedData", "Reports"})
        testsupport::setConfigurationValue(platform::RegistryValue::LocalMachine, QLatin1String(name),
                                           QDir(folder()).filePath(QLatin1String(name)));
}

ShellTestEnvironment::~ShellTestEnvironment() = default;

platform::PromptCall ShellTestEnvironment::lastMessage()
{
    const QList<platform::PromptCall>& calls = prompts_->calls();
    // Searched from the newest call back, passing over prompts of other kinds.
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
        if (call->kind == platform::PromptKind::Message)
            return *call;
    }
    // Marks the test as failed but does not stop it, so an empty call is still returned.
    ADD_FAILURE() << "no message box was shown";
    return {};
}

void ShellTestEnvironment::setUserValue(const QString& name, const QString& value)
{
    testsupport::setConfigurationValue(platform::RegistryValue::CurrentUser, name, value);
}

QString ShellTestEnvironment::userValue(const QString& name)
{
    return testsupport::configurationValue(platform::RegistryValue::CurrentUser, name);
}

}  // namespace shell_test
