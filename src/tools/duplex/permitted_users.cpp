/*
 * Decides by login name alone, comparing trimmed capitals with the built-in names first and then
 * with a comma-separated registry value.
 */
#include "tools/duplex/permitted_users.h"

#include "platform/settings/registry_value.h"
#include "security/security_config.h"

#include <QStringList>

namespace duplex {

bool mayCopyVouchers(const QString& loginName)
{
    const QString name = loginName.trimmed().toUpper();
    // Without this test an empty name would match a blank entry, such as the middle one of "U1,
    // ,U2", which is trimmed to nothing.
    if (name.isEmpty())
        return false;
    if (name == QStringLiteral("ADMIN") || name == QStringLiteral("KESTRIX"))
        return true;
    platform::RegistryValue registry;
    registry.setRoot(platform::RegistryValue::LocalMachine);
    registry.setKeyPath(security::configurationKey);
    registry.setValueName(QStringLiteral("DuplexUsers"));
    for (const QString& permitted : registry.value().split(u',', Qt::SkipEmptyParts))
        if (permitted.trimmed().toUpper() == name)
            return true;
    return false;
}

}  // namespace duplex
