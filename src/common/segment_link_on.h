#pragma once

namespace common {

// Which item-code segment selects the inventory accounts; the numbers are
// the stored codes.
enum class QvSegmentLinkOn { SEGMENT_1 = 0, SEGMENT_2 = 1, SEGMENT_3 = 2 };

}  // namespace common
