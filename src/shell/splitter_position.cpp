/*
 * Clamps a splitter position to the limits its window sets.
 */
#include "shell/splitter_position.h"

#include <algorithm>

namespace shell {

namespace {

constexpr int kPaneMinimumTwips = 3955;

}  // namespace

int heldSplitterPosition(int xTwips, int windowWidthTwips)
{
    // The upper limit is applied last: at a width of 6000 it is 2045, and every position ends
    // there.
    return std::min(std::max(xTwips, kPaneMinimumTwips), windowWidthTwips - kPaneMinimumTwips);
}

}  // namespace shell
