#pragma once

#include <QColor>

#include <functional>

namespace widgets {

// How one row of a grid is drawn, as a screen answers for it (late
// instalments red, lines found by a search marked). An invalid colour leaves
// the column's or the grid's own.
struct GridRowStyle {
    QColor background;
    QColor foreground;
};

// Asked for each source row the grid paints, by its 0-based index.
using GridRowStyler = std::function<GridRowStyle(int row)>;

}  // namespace widgets
