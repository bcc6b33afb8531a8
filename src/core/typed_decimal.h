#pragma once

#include "core/decimal.h"

#include <QString>

namespace core {

// A number typed into a box, blanks around it allowed; throws core::Error
// "<field> is not a number." (error 13, a type mismatch) for any other text.
Decimal typedDecimal(const QString& text, const QString& field);

}  // namespace core
