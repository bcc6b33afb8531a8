/*
 * Finds the folder of the security store in the machine settings and fills in a default when none
 * is set. One registry object serves both values: root and key path stay, and only the value name
 * changes between SharedData and Reports.
 */
#include "security/shared_data_folder.h"

#include "core/error.h"
#include "platform/settings/registry_value.h"
#include "security/component_folder.h"
#include "security/security_config.h"

#include <QCoreApplication>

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
    // No separator is added before "Database/", so the parent folder's text has to end with one.
    const QString parent = componentParentFolder();
    registry.setValue(parent + QStringLiteral("Database/"));
    try {
        registry.save();
    } catch (const core::Error&) {
        // Leaving here also skips Reports, so that value is replaced only after SharedData was
        // saved.
        return {};
    }
    sharedData = registry.value();
    // The build installs the report files beside the programs, in reports/.
    registry.setValueName(QStringLiteral("Reports"));
    registry.setValue(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/"));
    registry.save();
    return sharedData;
}

QString storeFileIn(const QString& sharedData)
{
    return sharedData + u'/' + storeFileName;
}

}  // namespace security
