#pragma once

#include <QString>

class QWidget;

namespace widgets {

class DataGrid;

// Saves the grid's column widths under the user's key whenever the focus
// leaves the control (to another window, a dialog of its own, or the host's
// close), so the widths the user dragged are kept for the next opening.
void saveWidthsWhenFocusLeaves(QWidget* control, DataGrid* grid, const QString& keyPath);

}  // namespace widgets
