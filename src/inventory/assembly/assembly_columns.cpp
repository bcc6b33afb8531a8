/*
 * Defines the columns of both assembly grids in one place, tying each cell to a field of
 * AssemblyLine. Description, Conversion and Cost are locked, shaded and passed over by the focus,
 * so the user does not type in them.
 */
#include "inventory/assembly/assembly_columns.h"

namespace inventory::assembly {

using widgets::GridColumn;
using widgets::lineColumn;

QList<widgets::LineColumn<AssemblyLine>> assemblyColumns()
{
    const QColor shade = QColor(255, 255, 225);
    // The order matters outside this list: the screen restricts typing by position, and its 4, 5
    // and 6 are Qty., Waste Item and Serial No. counted from 0.
    return {
        lineColumn<AssemblyLine>(GridColumn::text("Item Code", 1289).withButton().limitTo(13), &AssemblyLine::itemId),
        lineColumn<AssemblyLine>(GridColumn::text("Description", 1470).lock().skipFocus().shade(shade),
                                 &AssemblyLine::description),
        lineColumn<AssemblyLine>(GridColumn::text("Unit", 1379).withButton().limitTo(7), &AssemblyLine::unit),
        lineColumn<AssemblyLine>(GridColumn::numeric("Conversion", 1470).lock().skipFocus().shade(shade),
                                 &AssemblyLine::conversion),
        lineColumn<AssemblyLine>(GridColumn::numeric("Qty.", 900), &AssemblyLine::qty),
        lineColumn<AssemblyLine>(GridColumn::checkBox("Waste Item", 900).align(Qt::AlignRight | Qt::AlignVCenter),
                                 &AssemblyLine::waste),
        lineColumn<AssemblyLine>(GridColumn::text("Serial No.", 1470), &AssemblyLine::serialNo),
        lineColumn<AssemblyLine>(GridColumn::text("Engine No.", 1470), &AssemblyLine::engineNo),
        lineColumn<AssemblyLine>(GridColumn::numeric("Cost", 900).lock().skipFocus().shade(shade),
                                 &AssemblyLine::cost),
    };
}

}  // namespace inventory::assembly
