#pragma once

#include <QString>

namespace core {

// A text no wider than its column; the columns record their width but no
// back end enforces it, so a store refuses what the original server would
// have refused. Throws core::Error "<field> takes at most <width> characters."
void requireWidth(const QString& text, int width, const QString& field);

}  // namespace core
