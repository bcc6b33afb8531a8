#pragma once

#include <QString>

namespace testsupport {

// A value under the suite's configuration key (SOFTWARE\Kestrix\Configuration)
// of a hive: platform::RegistryValue::LocalMachine or CurrentUser.
void setConfigurationValue(int hive, const QString& name, const QString& value);
QString configurationValue(int hive, const QString& name);

}  // namespace testsupport
