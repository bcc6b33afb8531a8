/*
 * Builds a sheet in memory from plain values, choosing each cell's kind by the type its QVariant
 * holds.
 */
#include "support/sheet_builder.h"

#include <QDate>

namespace testsupport {

platform::Sheet makeSheet(const QString& name, const QStringList& headings, const std::vector<std::vector<QVariant>>& rows)
{
    platform::Sheet sheet;
    sheet.name = name;
    sheet.headings = headings;
    // Incremented before use, so the first data row is 2 and 1 is left to the headings.
    int sheetRow = 1;
    for (const auto& values : rows) {
        platform::SheetRow row{++sheetRow, {}};
        for (const QVariant& value : values) {
            // An empty value still adds a cell, so the values after it keep their columns.
            if (!value.isValid())
                row.cells.emplace_back();
            else if (value.typeId() == QMetaType::QDate)
                row.cells.push_back(platform::SheetCell::date(value.toDate()));
            else if (value.typeId() == QMetaType::QString)
                row.cells.push_back(platform::SheetCell::text(value.toString()));
            else
                row.cells.push_back(platform::SheetCell::number(value.toDouble()));
        }
        sheet.rows.push_back(std::move(row));
    }
    sheet.settle();
    return sheet;
}

}  // namespace testsupport
