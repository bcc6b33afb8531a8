/*
 * Makes a data grid edit-only and installs a key filter that turns Home and End into row moves
 * within the current column.
 */
#include "security/rights_grid.h"

#include "widgets/data_grid.h"

#include <QKeyEvent>

#include <algorithm>

namespace security {

void setUpRightsGrid(widgets::DataGrid* grid)
{
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    grid->setAllowUpdate(true);
    grid->addKeyFilter([grid](QKeyEvent* event) {
        if (event->type() != QEvent::KeyPress || (event->key() != Qt::Key_Home && event->key() != Qt::Key_End))
            return false;
        const int rows = grid->model()->rowCount();
        // Without rows End would ask for row -1; without a current cell the column is negative, so
        // column 0 is taken.
        if (rows > 0)
            grid->setCurrentCell(event->key() == Qt::Key_Home ? 0 : rows - 1, std::max(grid->currentColumn(), 0));
        return true;
    });
}

}  // namespace security
