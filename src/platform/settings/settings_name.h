#pragma once

#include <QString>

#include <optional>

namespace platform {

// QSettings splits names at '/', so a name is stored with '/' written as %2F
// and the escape character itself as %25; QSettings escapes every other
// character on its own when it writes the file.
QString encodeSettingsName(const QString& name);

// The name that encodes to this stored text; nothing when no name does (a
// bare '%'), so groups of other owners in the same file are never mistaken
// for ours.
std::optional<QString> decodeSettingsName(const QString& stored);

}  // namespace platform
