#include "security/shared_data_folder.h"

#include "core/error.h"
#include "platform/settings/registry_value.h"
#include "security/component_folder.h"
#include "security/security_config.h"

namespace security {

QString resolveSharedDataFolder()
{
    platform::RegistryValue registry;
    registry.setRoot(platform::RegistryValue::LocalMachine);
    registry.setKeyPath(configurationKey);
    registry.setValueName(QStringLiteral("SharedData"));
    QString sharedData = registry.value();
    if (!sharedData.isEmpty())
        return sharedData;
    const QString parent = componentParentFolder();
    registry.setValue(parent + QStringLiteral("Database/"));
    try {
        registry.save();
    } catch (const core::Error&) {
        return {};
    }
    sharedData = registry.value();
    registry.setValueName(QStringLiteral("Reports"));
    registry.setValue(parent + QStringLiteral("Reports/"));
    registry.save();
    return sharedData;
}

QString storeFileIn(const QString& sharedData)
{
    return sharedData + u'/' + storeFileName;
}

}  // namespace security
