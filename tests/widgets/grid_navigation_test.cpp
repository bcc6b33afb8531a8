/*
 * Checks which cell the cursor moves to when only some columns are stops: next runs on from row to
 * row, sideways stays in its row, and an empty result means there is nowhere to go.
 */
#include "widgets/grid_navigation.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using widgets::GridCell;
using widgets::GridNavigation;

TEST(GridNavigation, StepsOverColumnsTheCursorCannotStopAt)
{
    // Columns 1 and 3 are hidden or cannot take the focus.
    const GridNavigation grid(3, {true, false, true, false});
    const struct {
        GridCell from;
        bool forward;
        std::optional<GridCell> to;
    } cases[] = {
        {{0, 0}, true, GridCell{0, 2}},  {{0, 2}, true, GridCell{1, 0}},  {{2, 2}, true, std::nullopt},
        {{1, 0}, false, GridCell{0, 2}}, {{0, 0}, false, std::nullopt},   {{1, 2}, false, GridCell{1, 0}},
    };
    // For example, forward from row 0, column 2 wraps to row 1, column 0, while the same step from
    // the last row gives nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(grid.next(c.from, c.forward), c.to) << c.from.row << "," << c.from.col << " " << c.forward;
    }
    // Column 2 is the last stop, and sideways does not wrap to row 2.
    EXPECT_EQ(grid.sideways({1, 2}, true), std::nullopt);
    EXPECT_EQ(grid.sideways({1, 2}, false), (GridCell{1, 0}));
    EXPECT_EQ(grid.firstStop(), 0);
    EXPECT_EQ(grid.lastStop(), 2);
}

TEST(GridNavigation, AGridWithoutStopsGoesNowhere)
{
    const GridNavigation grid(5, {false, false});
    EXPECT_EQ(grid.next({0, 0}, true), std::nullopt);
    EXPECT_EQ(grid.firstStop(), std::nullopt);
}

}  // namespace
