#pragma once

namespace widgets {
class DataGrid;
}

namespace security {

// The rights windows' grid: rows are neither added nor deleted, and Home
// and End go to the first and the last row.
void setUpRightsGrid(widgets::DataGrid* grid);

}  // namespace security
