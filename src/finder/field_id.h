#pragma once

#include <QString>

#include <variant>

namespace finder {

// A column of a lookup's result: its 0-based position in the order of the
// result's fields, or its name (compared without regard to case).
using FieldId = std::variant<int, QString>;

}  // namespace finder
