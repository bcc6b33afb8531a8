#pragma once

#include "core/decimal.h"

#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace widgets {

// A typed box for an amount: typing and pasting let through only what can
// begin a number ("-", digits, grouping commas, one point), so "abc" or
// "+" never gets in.
QLineEdit* numberBox(QWidget* parent, const char* name, int width);

// The amount in a number box: nothing for an empty box. Text that is not a
// number (set by code, or a lone "-") throws core::Error "<label> must be a
// number.", so a save stops instead of storing nothing.
std::optional<core::Decimal> boxNumber(const QLineEdit& box, const QString& label);

}  // namespace widgets
