#pragma once

#include "pos/pricing/line_columns.h"
#include "widgets/line_column.h"
#include "widgets/typed_lines.h"

#include <QList>
#include <QString>

namespace widgets {
class DataGrid;
}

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

}  // namespace pos
