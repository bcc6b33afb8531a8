#pragma once

#include <QString>

namespace platform {

// QSettings tells only the first reader that a file is malformed, then serves
// its cached partial parse (and would write it back), so the finding is kept
// here until the file changes.
void rememberMalformed(const QString& path);
bool isKnownMalformed(const QString& path);

}  // namespace platform
