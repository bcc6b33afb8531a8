#pragma once

#include <optional>
#include <vector>

namespace widgets {

struct GridCell {
    int row = 0;
    int col = 0;
    bool operator==(const GridCell&) const = default;
};

// Where the cell cursor goes in a grid whose columns may be skipped (hidden
// or not focusable): `stops` has one entry per column, true where the cursor
// may stop.
class GridNavigation {
public:
    GridNavigation(int rowCount, std::vector<bool> stops);

    // Tab and Enter: the next stop in the row, else the first of the next
    // row; nothing past the last row. Backwards the same way.
    std::optional<GridCell> next(GridCell from, bool forward) const;
    // Arrow left and right: the nearest stop in the same row.
    std::optional<GridCell> sideways(GridCell from, bool right) const;
    std::optional<int> firstStop() const;
    std::optional<int> lastStop() const;
    bool isStop(int col) const;

private:
    std::optional<int> stopAfter(int col, bool forward) const;

    int rowCount_;
    std::vector<bool> stops_;
};

}  // namespace widgets
