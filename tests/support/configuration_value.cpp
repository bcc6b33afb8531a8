/*
 * Reads and writes one named value under a fixed registry key; a single helper builds the address
 * from hive, path and name, so that a value set here is looked up in the same place.
 */
#include "configuration_value.h"

#include "platform/settings/registry_value.h"

namespace testsupport {

namespace {

platform::RegistryValue configuration(int hive, const QString& name)
{
    platform::RegistryValue value;
    value.setRoot(hive);
    value.setKeyPath(QStringLiteral("SOFTWARE\\Kestrix\\Configuration"));
    value.setValueName(name);
    return value;
}

}  // namespace

void setConfigurationValue(int hive, const QString& name, const QString& value)
{
    platform::RegistryValue registry = configuration(hive, name);
    registry.setValue(value);
    registry.save();
}

QString configurationValue(int hive, const QString& name)
{
    return configuration(hive, name).value();
}

}  // namespace testsupport
