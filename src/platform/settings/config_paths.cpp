/*
 * Works out the paths of the settings files, where a non-empty environment variable replaces the
 * default.
 */
#include "platform/settings/config_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {

QString overriddenOr(const char* variable, const QString& fallback)
{
    // A variable that is set but empty counts as not set.
    const QString path = qEnvironmentVariable(variable);
    return path.isEmpty() ? fallback : path;
}

}  // namespace

QString userConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Kestrix");
}

QString machineSettingsPath()
{
    // cleanPath folds the step upwards: programs in /opt/suite/bin give
    // /opt/suite/etc/machine.ini.
    return overriddenOr("KESTRIX_MACHINE_CONFIG",
                        QDir::cleanPath(QCoreApplication::applicationDirPath()
                                        + QStringLiteral("/../etc/machine.ini")));
}

QString userSettingsPath()
{
    return overriddenOr("KESTRIX_USER_CONFIG", userConfigFolder() + QStringLiteral("/user.ini"));
}

}  // namespace platform
