#pragma once

#include "core/decimal.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace widgets {

// Grid and array cells hold any value: text, whole numbers, booleans,
// dates or core::Decimal. These read one the way a screen shows it.

// Decimals as their shortest plain text, booleans as "True"/"False", an
// empty cell as "".
QString cellText(const QVariant& value);
// Decimals as they are; whole numbers exactly; text parsed (malformed or
// empty text gives zero).
core::Decimal cellDecimal(const QVariant& value);
// The same, but nothing for a cell that holds no number (a flag included).
std::optional<core::Decimal> cellNumber(const QVariant& value);
// A check-box cell: true, a non-zero number, or the text "True" (any case)
// or of a non-zero number.
bool cellFlag(const QVariant& value);
// The number a cell's text begins with (core::Decimal::leading: blanks
// skipped, "12abc" is 12, "1,234.00" is 1, no number is 0); numbers as
// they are.
core::Decimal leadingCellNumber(const QVariant& value);
// The order of cells in a sorted column: numbers by value ahead of other
// cells, which go by their text ignoring case.
bool cellBefore(const QVariant& a, const QVariant& b);
QVariant decimalCell(core::Decimal value);
bool isDecimalCell(const QVariant& value);

}  // namespace widgets
