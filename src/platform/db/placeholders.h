#pragma once

#include <QString>

#include <vector>

namespace db {

// Where the '?' that stand for values are: those outside quotes and comments.
std::vector<qsizetype> placeholderPositions(const QString& sql);
// The statement with $1, $2 … in their place, as libpq takes values.
QString numberedPlaceholders(const QString& sql);

}  // namespace db
