#pragma once

namespace common {

// How the cost engine prices issues; the numbers are the stored codes.
enum class CostMethod { Fifo = 0, Lifo = 1, MovingAverage = 2 };

}  // namespace common
