#pragma once

#include "core/decimal.h"

#include <QString>

namespace core {

// An amount as the screens and reports show it: "#,##0.00".
QString formatAmount(Decimal amount);

}  // namespace core
