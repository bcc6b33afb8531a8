#pragma once

#include <QString>

namespace common {

// A per-user configuration value under "SOFTWARE\Kestrix\Configuration"
// (written by the options window); the empty text when it is missing or
// cannot be read.
QString readConfigValue(const QString& valueName);

}  // namespace common
