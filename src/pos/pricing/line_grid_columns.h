#pragma once

#include "pos/pricing/line_columns.h"
#include "widgets/line_column.h"
#include "widgets/column_widths.h"
#include "widgets/data_grid.h"
#include "widgets/grid_layout_store.h"
#include "widgets/typed_lines.h"

#include <QList>
#include <QString>

namespace pos {

struct SaleLine;

// The sale and order grids keep one set of column widths per user.
inline const QString kDetailWidthsKey = QStringLiteral("ICPOSCols");

// The 31 columns of a sale's lines, in SaleLine's order, with their set-up
// widths; the cells code fills are shaded and skipped by the cursor. "Hire
// Amount" starts hidden and shows for a hire sale. Numbers are read as
// their text begins (an empty cell is 0); an unset tax amount is an empty cell.
QList<widgets::LineColumn<SaleLine>> saleLineColumns();
// The look of the sale and order grids: rows of 250 twips in 9 points.
void setLineGridLook(widgets::DataGrid* grid);

using SaleLines = widgets::TypedLines<SaleLine>;

// A grid of lines as the sale and order screens keep it: its columns bound
// to the lines, rows added, edited and deleted, the cursor wrapping, the
// look, and the widths of the user under `widthsKey` (none when empty),
// saved whenever the focus leaves `screen`.
template <class Line>
void setUpLinesGrid(QWidget* screen, widgets::DataGrid* grid, widgets::TypedLines<Line>& lines,
                    const QString& widthsKey, bool editable = true);

// A key typed into a number cell (Qty., Rate, Amount, Discount and the
// promotion cells) that is no digit, "-", "." or "+" (the calculator).
bool refusedInNumberCell(int col, const QString& typed);

// A value under "SOFTWARE\Kestrix\Configuration" of the user; empty when absent.
QString configurationValue(const QString& key);

template <class Line>
void setUpLinesGrid(QWidget* screen, widgets::DataGrid* grid, widgets::TypedLines<Line>& lines,
                    const QString& widthsKey, bool editable)
{
    grid->setColumns(lines.gridColumns());
    lines.attach(grid);
    grid->setAllowAddNew(editable);
    grid->setAllowUpdate(editable);
    grid->setAllowDelete(editable);
    grid->setWrapCellPointer(true);
    setLineGridLook(grid);
    if (widthsKey.isEmpty())
        return;
    const QString key = widgets::GridLayoutStore::kestrixKey(widthsKey);
    grid->loadColumnWidths(key);
    widgets::saveWidthsWhenFocusLeaves(screen, grid, key);
}

}  // namespace pos
