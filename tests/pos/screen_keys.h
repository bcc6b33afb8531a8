#pragma once

#include "support/widget_driver.h"
#include "widgets/data_grid.h"

#include <QLineEdit>
#include <gtest/gtest.h>

// What a person types into the point-of-sale screens.

// Clicks the box, replaces its text key by key (Ctrl+A, then the keys)
// and leaves it by Tab.
inline void keyIn(QLineEdit* box, const QString& text)
{
    uidriver::click(box);
    uidriver::press(Qt::Key_A, Qt::ControlModifier);
    uidriver::type(text);
    uidriver::press(Qt::Key_Tab);
}

// Types into a cell of the grid's current row and commits it with Tab.
inline void typeCell(widgets::DataGrid* grid, int col, const QString& text)
{
    const int row = grid->currentRow() < 0 ? grid->model()->rowCount() - 1 : grid->currentRow();
    ASSERT_TRUE(grid->setCurrentCell(row, col));
    uidriver::type(text);
    uidriver::press(Qt::Key_Tab);
}
