#pragma once

namespace common {

// How the cost engine prices issues; the numbers are the stored codes.
enum class QvCost_Method { FIFO = 0, LIFO = 1, MOVING_AVERAGE = 2 };

}  // namespace common
