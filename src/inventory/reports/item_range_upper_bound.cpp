/*
 * Pads a lower item code to its upper bound under the item code mask.
 */
#include "inventory/reports/item_range_upper_bound.h"

#include "core/code_mask.h"
#include "widgets/code_range.h"

namespace inventory {

QString itemRangeUpperBound(const QString& code)
{
    return widgets::paddedUpperCode(code, core::itemCodeMask());
}

}  // namespace inventory
