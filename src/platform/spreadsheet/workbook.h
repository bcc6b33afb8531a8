#pragma once

#include "platform/spreadsheet/sheet.h"

#include <QString>
#include <QStringList>

namespace platform {

// The open-file filter of the imports, in Qt's form.
QString sheetFileFilter();

// The worksheet names of a workbook, in workbook order: an .xlsx or .xls
// workbook, or a .csv file as one sheet named after the file. Throws
// core::Error naming the file and the place when it cannot be read.
QStringList sheetNames(const QString& path);

// One worksheet read whole (see Sheet). Throws core::Error naming the file,
// the sheet and the place when it cannot be read or the sheet is not there.
Sheet readSheet(const QString& path, const QString& sheetName);

}  // namespace platform
