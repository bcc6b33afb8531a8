/*
 * Reads and writes single per-user settings, keeping core::Error from the callers so that a
 * settings failure cannot stop a window; other exceptions pass through.
 */
#include "security/user_config.h"

#include "core/error.h"
#include "platform/settings/registry_value.h"
#include "security/security_config.h"

namespace security {

namespace {

platform::RegistryValue userValue(const QString& valueName)
{
    platform::RegistryValue value;
    value.setRoot(platform::RegistryValue::CurrentUser);
    value.setKeyPath(configurationKey);
    value.setValueName(valueName);
    return value;
}

}  // namespace

// A failed read and a stored empty text look the same to the caller.
QString readUserConfig(const QString& valueName)
{
    try {
        return userValue(valueName).value();
    } catch (const core::Error&) {
        return {};
    }
}

// Nothing tells the caller of a failed save, so use this only for settings that may be lost.
void writeUserConfig(const QString& valueName, const QString& text)
{
    try {
        platform::RegistryValue value = userValue(valueName);
        value.setValue(text);
        value.save();
    } catch (const core::Error&) {
    }
}

}  // namespace security
