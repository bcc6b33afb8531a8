#pragma once

#include <functional>

class QObject;

namespace widgets {
class DataGrid;
}

namespace pos {

// What the lines grid of the sale and order screens calls back into its screen.
struct LineGridHooks {
    // Before a row is stored; false keeps the row in edit.
    std::function<bool()> lineIsValid;
    std::function<void(int col)> cellCommitted;
    // A cell's button or F5.
    std::function<void(int col)> lookUpCell;
    // After a row is stored or deleted.
    std::function<void()> recompute;
};

// Wires the grid to the hooks, for as long as `context` lives: F5 looks up
// the current cell, and a number cell refuses what is no number.
void connectLineGrid(QObject* context, widgets::DataGrid& grid, LineGridHooks hooks);

// Whether the grid holds a line a recompute of the current row may change:
// a stored row, or the new row once typed into.
bool holdsCurrentLine(const widgets::DataGrid& grid);

}  // namespace pos
