/*
 * Works out cursor targets from a row count and a list of allowed columns, without touching a
 * view. The other searches rest on stopAfter, and an empty result means there is nowhere to go.
 */
#include "widgets/grid_navigation.h"

namespace widgets {

GridNavigation::GridNavigation(int rowCount, std::vector<bool> stops)
    : rowCount_(rowCount), stops_(std::move(stops))
{
}

bool GridNavigation::isStop(int col) const
{
    return col >= 0 && std::size_t(col) < stops_.size() && stops_[std::size_t(col)];
}

std::optional<int> GridNavigation::stopAfter(int col, bool forward) const
{
    // The search leaves out col itself, so -1 going forward starts at column 0, and the column
    // count going backward starts at the last column.
    const int step = forward ? 1 : -1;
    for (int c = col + step; c >= 0 && std::size_t(c) < stops_.size(); c += step) {
        if (stops_[std::size_t(c)])
            return c;
    }
    return std::nullopt;
}

std::optional<int> GridNavigation::firstStop() const
{
    return stopAfter(-1, true);
}

std::optional<int> GridNavigation::lastStop() const
{
    return stopAfter(int(stops_.size()), false);
}

std::optional<GridCell> GridNavigation::next(GridCell from, bool forward) const
{
    if (const auto col = stopAfter(from.col, forward))
        return GridCell{from.row, *col};
    // With stops at columns 1 and 2, forward from row 0, column 2 gives row 1, column 1, and
    // backward from there returns.
    const int row = from.row + (forward ? 1 : -1);
    const auto col = forward ? firstStop() : lastStop();
    if (row < 0 || row >= rowCount_ || !col)
        return std::nullopt;
    return GridCell{row, *col};
}

std::optional<GridCell> GridNavigation::sideways(GridCell from, bool right) const
{
    if (const auto col = stopAfter(from.col, right))
        return GridCell{from.row, *col};
    return std::nullopt;
}

}  // namespace widgets
