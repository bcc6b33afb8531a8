#pragma once

#include <QString>

namespace security {

// One per-user value under the configuration key: the empty text when it is
// absent or cannot be read; a failed write is ignored.
QString readUserConfig(const QString& valueName);
void writeUserConfig(const QString& valueName, const QString& text);

}  // namespace security
