#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace sheetfiles {

// A row of cells: a QString is text, an int or double a number, a QDate a
// date, an invalid QVariant an empty cell.
using Row = std::vector<QVariant>;

struct SheetSpec {
    QString name;
    std::vector<Row> rows;
};

// Writes a real .xlsx workbook of the sheets, in order; returns its path.
// With date1904 the workbook counts its dates from 1904.
QString writeXlsx(const QString& path, const std::vector<SheetSpec>& sheets, bool date1904 = false);
// Writes a real .xls (BIFF8) workbook of the sheets, in order; texts go
// through the shared strings, dates are numbers in a date format.
QString writeXls(const QString& path, const std::vector<SheetSpec>& sheets, bool date1904 = false);
// Writes one sheet as .csv (dates as "yyyy-MM-dd", fields quoted where needed).
QString writeCsv(const QString& path, const std::vector<Row>& rows);
// Writes the sheets in the format the path's extension names (.xlsx, .xls
// or .csv); a .csv holds only the sheet named csvSheet.
QString writeSheetFile(const QString& path, const std::vector<SheetSpec>& sheets, const QString& csvSheet);
// Writes a zip archive of the entries as given, for damaged workbooks.
QString writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries);
// The entries of a workbook written by writeXlsx, for a test to damage one.
std::vector<std::pair<QString, QByteArray>> zipEntries(const QString& path);

}  // namespace sheetfiles
