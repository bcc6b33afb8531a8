/*
 * Writes a lookup's result to an .xlsx file: the field names first, then one row of cells for each
 * row of the model, and finish() once all rows are added.
 */
#include "finder/workbook_export.h"

#include "finder/finder_model.h"
#include "platform/db/column_conversion.h"
#include "platform/spreadsheet/xlsx_writer.h"

namespace finder {

void writeWorkbook(const QString& path, FinderModel& model)
{
    // Must come before the loop, since rowCount() would otherwise cover only the blocks read so
    // far.
    model.fetchAll();
    platform::XlsxWriter workbook(path);
    const int columns = model.columnCount();
    // The same vector serves the header and then each data row, so it has one cell per field name,
    // and columnCount() must not exceed that.
    std::vector<platform::XlsxCell> cells(model.fieldNames().begin(), model.fieldNames().end());
    workbook.addRow(cells);
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const QVariant value = model.value(row, column);
            // Clears what the previous row left, so a null value gives an empty cell.
            cells[std::size_t(column)] = std::monostate{};
            if (value.isNull())
                continue;
            // A value in a number column that does not convert to a decimal falls through and is
            // written as text.
            if (model.kind(column) == ColumnKind::Number)
                if (const auto decimal = db::toDecimal(value)) {
                    cells[std::size_t(column)] = *decimal;
                    continue;
                }
            cells[std::size_t(column)] = model.text(row, column);
        }
        workbook.addRow(cells);
    }
    workbook.finish();
}

}  // namespace finder
