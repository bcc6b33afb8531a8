#pragma once

#include <QString>

namespace shell {

// The shell's per-user values under "SOFTWARE\Kestrix\Configuration". A
// failure shows its description in a critical box titled "Error"; a failed
// read then gives the empty text.
QString readConfig(const QString& valueName);
void writeConfig(const QString& valueName, const QString& value);

// The leading number of a text, as the values are read: "12abc" is 12, a
// text without a leading number 0. Sets ok when a number was found.
double leadingNumber(const QString& text, bool* ok = nullptr);

}  // namespace shell
