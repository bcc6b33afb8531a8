#pragma once

#include <QVariant>

#include <vector>

namespace finder {

// What a result column holds, as far as searching and showing it go.
enum class ColumnKind { Text, Number, Date };

// Judged from the non-null values of the column's first rows: the drivers
// hand back dates as QDate or ISO text and numerics as numbers or decimal
// text, so the values tell more than the reported types. A column with no
// value to judge is text.
ColumnKind judgeColumnKind(const std::vector<QVariant>& values);

}  // namespace finder
