/*
 * Checks the splitter's limits, 3955 from either edge: 14000 of 15000 is held at 15000 - 3955 =
 * 11045, and 3000 of 6000 at 2045, below the left limit.
 */
#include "shell/splitter_position.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitterPosition, HeldOffBothEdgesAndTheRightEdgeWinsOnANarrowWindow)
{
    const struct {
        int asked;
        int windowWidth;
        int held;
    } cases[] = {
        {0, 15000, 3955},     {3955, 15000, 3955},  {7000, 15000, 7000},
        {14000, 15000, 11045}, {3000, 6000, 2045},  {5000, 7910, 3955},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::heldSplitterPosition(c.asked, c.windowWidth), c.held) << c.asked << " of " << c.windowWidth;
}

}  // namespace
