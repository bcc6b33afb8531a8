/*
 * Connects a lines grid to its screen's callbacks, so that edits, look-ups, stored rows and
 * deleted rows each reach the hook meant for them, and tells whether the current row holds a line.
 */
#include "pos/pricing/line_grid_hooks.h"

#include "pos/pricing/line_grid_columns.h"
#include "widgets/data_grid.h"

#include <QKeyEvent>

namespace pos {

void connectLineGrid(QObject* context, widgets::DataGrid& grid, LineGridHooks hooks)
{
    grid.setBeforeUpdate(hooks.lineIsValid);
    // The filter keeps its own copy of the hook, since `hooks` is gone once this function returns.
    grid.addKeyFilter([&grid, lookUpCell = hooks.lookUpCell](QKeyEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
            lookUpCell(grid.currentColumn());
            return true;
        }
        return refusedInNumberCell(grid.currentColumn(), event->text());
    });
    QObject::connect(&grid, &widgets::DataGrid::afterColUpdate, context, hooks.cellCommitted);
    QObject::connect(&grid, &widgets::DataGrid::buttonClicked, context, hooks.lookUpCell);
    QObject::connect(&grid, &widgets::DataGrid::afterUpdate, context, hooks.recompute);
    QObject::connect(&grid, &widgets::DataGrid::afterDelete, context, hooks.recompute);
}

bool holdsCurrentLine(const widgets::DataGrid& grid)
{
    const int row = grid.currentRow();
    // No current row (a negative index) and an untouched new row both give false.
    return row >= 0 && !(grid.isAddRow(row) && !grid.isRowDirty());
}

}  // namespace pos
