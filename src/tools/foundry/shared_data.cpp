/*
 * Finds the security store and the seal for its secrets from settings on the machine. The
 * connection string is built in steps: the registry value gives a folder, storeFileIn the file in
 * it, and that file an SQLite connection string. An empty value is reported to the user here, so a
 * caller getting nothing need only stop.
 */
#include "tools/foundry/shared_data.h"

#include "platform/db/connection_string.h"
#include "platform/prompts/prompts.h"
#include "platform/protected_settings/protected_settings.h"
#include "platform/settings/registry_value.h"
#include "security/security_config.h"
#include "security/shared_data_folder.h"

namespace foundry {

std::optional<QString> storeConnectionString()
{
    platform::RegistryValue registry;
    registry.setRoot(platform::RegistryValue::LocalMachine);
    registry.setKeyPath(security::configurationKey);
    registry.setValueName(QStringLiteral("SharedData"));
    const QString sharedData = registry.value();
    if (sharedData.isEmpty()) {
        platform::Prompts::message(QStringLiteral("Invalid database configuration registry key."),
                                   QStringLiteral("Error"), platform::MessageIcon::Critical);
        return std::nullopt;
    }
    return db::ConnectionString::sqlite(security::storeFileIn(sharedData));
}

// Reads the protected setting anew at each call; nothing is cached.
security::SecretSeal storeSeal()
{
    return security::SecretSeal(platform::ProtectedSettings().read(security::storePasswordSetting));
}

}  // namespace foundry
