#pragma once

#include <QString>

namespace platform {

// The folder of the suite's per-user files: <user config folder>/Kestrix.
QString userConfigFolder();

// The local-machine hive: KESTRIX_MACHINE_CONFIG, else etc/machine.ini beside
// the installation (one level above the programs' folder).
QString machineSettingsPath();

// The current-user hive and application settings: KESTRIX_USER_CONFIG, else
// user.ini in the user's config folder.
QString userSettingsPath();

}  // namespace platform
