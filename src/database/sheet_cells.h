#pragma once

#include "core/decimal.h"
#include "platform/spreadsheet/sheet.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace database {

// The imports read a sheet's cells through these: a cell that is not what
// its column must hold throws core::Error "Sheet <s>, row <r>, column <c>:
// <what>", so a refused import names the place to mend.
[[noreturn]] void refuseSheetCell(const platform::Sheet& sheet, int sheetRow, const QString& column, const QString& what);

// The cell of the row under the heading (any letter case); a missing column
// is refused.
const platform::SheetCell& sheetCell(const platform::Sheet& sheet, const platform::SheetRow& row, const QString& column);

// The cell's text, trimmed; refused when longer than maxLength, or empty
// where a value is required.
QString sheetText(const platform::Sheet& sheet, const platform::SheetRow& row, const QString& column, int maxLength,
                  bool required = false);
// A number with at most `places` decimals, below the figure limit; an empty
// cell is 0 unless required.
core::Decimal sheetDecimal(const platform::Sheet& sheet, const platform::SheetRow& row, const QString& column,
                           int places, bool required = true);
// A whole number; an empty cell is `empty` (nothing: refused).
std::int64_t sheetWhole(const platform::Sheet& sheet, const platform::SheetRow& row, const QString& column,
                        std::optional<std::int64_t> empty = std::nullopt);
QDate sheetDate(const platform::Sheet& sheet, const platform::SheetRow& row, const QString& column);

}  // namespace database
