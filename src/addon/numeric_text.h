#pragma once

#include <QString>

namespace addon {

// Trims `text` in place and tells whether what is left is empty or made of
// "+", "-", "." and digits only (so "1,250" and "1/2" are not).
bool isNumericText(QString& text);

}  // namespace addon
