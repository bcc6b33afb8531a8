#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace duplex {

struct VoucherLine;

// The columns of the source selection in its order: the header's, then the
// line's.
QStringList sourceColumns();

// Writes the lines as a new .xlsx: the column names in row 1, a line per
// row below (numbers as numbers, dates as "dd-MMM-yyyy", a null as an
// empty cell). Throws core::Error.
void writeVoucherSheet(const QString& path, const std::vector<VoucherLine>& lines);

// Writes the lines to a new workbook of the temporary folder, which is
// kept, and opens it with platform::openWorkbook. Returns its path.
QString exportVoucherSheet(const std::vector<VoucherLine>& lines);

}  // namespace duplex
