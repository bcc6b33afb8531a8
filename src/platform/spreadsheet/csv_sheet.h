#pragma once

#include "platform/spreadsheet/sheet.h"

namespace platform {

// A .csv file is one sheet, named after the file without its suffix.
QString csvSheetName(const QString& path);

// Reads a .csv file in UTF-8, or in Windows-1252 when it is no valid UTF-8
// (comma-separated, fields in double quotes may hold
// commas, quotes doubled and line breaks). A row with another number of
// fields than the heading row, or an open quote, throws core::Error naming
// the row. Every cell is text; numbers and dates are read from it.
Sheet readCsvSheet(const QString& path, const QString& sheetName);

}  // namespace platform
