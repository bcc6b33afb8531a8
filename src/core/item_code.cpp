/*
 * Hands both ways of building an item code to SegmentedCode, with the mask from itemCodeMask()
 * fixing groups and separators.
 */
#include "core/item_code.h"

namespace core {

ItemCode::ItemCode(const QString& text) : SegmentedCode(itemCodeMask(), text) {}

ItemCode::ItemCode(const QString& segmentOne, const QString& segmentTwo, const QString& segmentThree,
                   const QString& serial)
    : SegmentedCode(itemCodeMask(), {segmentOne, segmentTwo, segmentThree, serial})
{
}

}  // namespace core
