/*
 * Groups thousands and rounds to two places, half away from zero: 1234.565 gives "1,234.57".
 */
#include "core/amount_format.h"

namespace core {

QString formatAmount(Decimal amount) { return amount.format(2); }

}  // namespace core
