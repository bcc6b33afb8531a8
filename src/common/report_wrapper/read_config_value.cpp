/*
 * Looks up one named value below a fixed key of the current user's registry. A core::Error becomes
 * the empty text, so callers cannot tell a failed read from an empty value.
 */
#include "common/report_wrapper/read_config_value.h"

#include "core/error.h"
#include "platform/settings/registry_value.h"

namespace common {

QString readConfigValue(const QString& valueName)
{
    try {
        platform::RegistryValue registry;
        registry.setRoot(platform::RegistryValue::CurrentUser);
        registry.setKeyPath(QStringLiteral("SOFTWARE\\Kestrix\\Configuration"));
        registry.setValueName(valueName);
        return registry.value();
    } catch (const core::Error&) {
        return {};
    }
}

}  // namespace common
