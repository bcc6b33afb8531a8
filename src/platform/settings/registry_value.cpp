/*
 * Holds a root, a key path and a value name between calls, and opens the matching INI file anew in
 * value and save. A text given to setValue stays in memory until save, so value still returns the
 * old one. The key path goes down as a single group name, so its backslashes create no nesting.
 */
#include "platform/settings/registry_value.h"

#include "core/error.h"
#include "platform/settings/config_paths.h"
#include "platform/settings/settings_file.h"

namespace platform {

void RegistryValue::setRoot(int root)
{
    // The error shows eight hexadecimal digits, so 5 reads as 0x00000005.
    if (root != CurrentUser && root != LocalMachine)
        throw core::Error(QStringLiteral("Unknown registry root 0x%1.")
                              .arg(static_cast<quint32>(root), 8, 16, QLatin1Char('0')));
    root_ = root;
}

void RegistryValue::setKeyPath(const QString& keyPath)
{
    keyPath_ = keyPath;
}

void RegistryValue::setValueName(const QString& valueName)
{
    valueName_ = valueName;
}

QString RegistryValue::value() const
{
    return SettingsFile(hivePath()).read({keyPath_}, valueName_).value_or(QString());
}

void RegistryValue::setValue(const QString& text)
{
    pending_ = text;
}

void RegistryValue::save()
{
    SettingsFile(hivePath()).write({keyPath_}, valueName_, pending_);
}

QString RegistryValue::hivePath() const
{
    return root_ == LocalMachine ? machineSettingsPath() : userSettingsPath();
}

}  // namespace platform
