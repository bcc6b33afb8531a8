#pragma once

#include "inventory/assembly/assembly_document.h"
#include "widgets/line_column.h"

#include <QList>

namespace inventory::assembly {

// The nine columns both assembly grids carry.
QList<widgets::LineColumn<AssemblyLine>> assemblyColumns();

}  // namespace inventory::assembly
