#pragma once

namespace common {

// Which item-code segment selects the inventory accounts; the numbers are
// the stored codes.
enum class SegmentLinkOn { Segment1 = 0, Segment2 = 1, Segment3 = 2 };

}  // namespace common
