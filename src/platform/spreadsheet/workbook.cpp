/*
 * Chooses a reader by the ending of the file name and passes the request on to it: the two
 * workbook classes for .xlsx and .xls, the csv functions for .csv. Nothing is kept between calls,
 * so listing the names and then reading a sheet opens the file anew each time.
 */
#include "platform/spreadsheet/workbook.h"

#include "core/error.h"
#include "platform/spreadsheet/csv_sheet.h"
#include "platform/spreadsheet/xls_workbook.h"
#include "platform/spreadsheet/xlsx_workbook.h"

#include <QFileInfo>

namespace platform {

namespace {

enum class SheetFormat { Xlsx, Xls, Csv };

SheetFormat formatOf(const QString& path)
{
    // suffix() gives what follows the last dot, in small letters here, so Sales.2024.XLS counts as
    // xls. The content plays no part in the choice.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return SheetFormat::Xlsx;
    if (suffix == QLatin1String("xls"))
        return SheetFormat::Xls;
    if (suffix == QLatin1String("csv"))
        return SheetFormat::Csv;
    throw core::Error(QStringLiteral("The file %1 is no workbook: choose an .xls, .xlsx or .csv file.").arg(path));
}

}  // namespace

QString sheetFileFilter()
{
    return QStringLiteral("Excel Files (*.xls *.xlsx *.csv);;All Files (*)");
}

QStringList sheetNames(const QString& path)
{
    switch (formatOf(path)) {
    case SheetFormat::Xlsx:
        return XlsxWorkbook(path).sheetNames();
    case SheetFormat::Xls:
        return XlsWorkbook(path).sheetNames();
    case SheetFormat::Csv:
        return {csvSheetName(path)};
    }
    return {};
}

Sheet readSheet(const QString& path, const QString& sheetName)
{
    switch (formatOf(path)) {
    case SheetFormat::Xlsx:
        return XlsxWorkbook(path).read(sheetName);
    case SheetFormat::Xls:
        return XlsWorkbook(path).read(sheetName);
    case SheetFormat::Csv:
        return readCsvSheet(path, sheetName);
    }
    return {};
}

}  // namespace platform
