/*
 * Turns the cells of an imported sheet into checked text, numbers and dates. The typed readers
 * fetch their cell through one lookup by heading, and each failed check ends in one function that
 * throws with the cell's place. Because that function never returns, the code after a check can
 * rely on what was checked.
 */
#include "database/sheet_cells.h"

#include "core/error.h"
#include "database/input_checks.h"

#include <limits>

namespace database {

void refuseSheetCell(const platform::Sheet& sheet, int sheetRow, const QString& column, const QString& what)
{
    // Column and reason go in through one arg() call, so a "%4" within the column's name is not
    // taken for the reason's place.
    throw core::Error(QStringLiteral("Sheet %1, row %2, column %3: %4").arg(sheet.name).arg(sheetRow).arg(column, what));
}

const platform::SheetCell& sheetCell(const platform::Sheet& sheet, const platform::SheetRow& row, const QString& column)
{
    const int index = sheet.column(column);
    if (index < 0)
        refuseSheetCell(sheet, row.sheetRow, column, QStringLiteral("the sheet has no such column."));
    return row.cell(index);
}

QString sheetText(const platform::Sheet& sheet, const platform::SheetRow& row, const QString& column, int maxLength,
                  bool required)
{
    // The length is checked after trimming, so surrounding blanks neither count against the limit
    // nor satisfy a required cell.
    const QString text = sheetCell(sheet, row, column).shown().trimmed();
    if (required && text.isEmpty())
        refuseSheetCell(sheet, row.sheetRow, column, QStringLiteral("the cell is empty."));
    if (text.size() > maxLength)
        refuseSheetCell(sheet, row.sheetRow, column, QStringLiteral("\"%1\" is longer than %2 characters.").arg(text).arg(maxLength));
    return text;
}

core::Decimal sheetDecimal(const platform::Sheet& sheet, const platform::SheetRow& row, const QString& column,
                           int places, bool required)
{
    const platform::SheetCell& cell = sheetCell(sheet, row, column);
    // Only an optional cell may be empty and give 0; this comes before the number is read, so that
    // blank and unreadable cells get different messages.
    if (cell.isEmpty() && !required)
        return core::Decimal(0);
    if (cell.isEmpty())
        refuseSheetCell(sheet, row.sheetRow, column, QStringLiteral("the cell is empty."));
    const auto value = cell.decimal();
    if (!value)
        refuseSheetCell(sheet, row.sheetRow, column, QStringLiteral("\"%1\" is no number.").arg(cell.shown()));
    // A value with too many decimals is refused, not rounded: with 2 places 1.25 equals its
    // rounded self and passes, while 1.255 does not.
    if (value->round(places) != *value)
        refuseSheetCell(sheet, row.sheetRow, column,
                        QStringLiteral("%1 has more than %2 decimals.").arg(cell.shown()).arg(places));
    // The limit itself is already too large, and the absolute value applies it to negative figures
    // too.
    if (value->abs() >= kFigureLimit)
        refuseSheetCell(sheet, row.sheetRow, column, QStringLiteral("%1 is too large.").arg(cell.shown()));
    return *value;
}

std::int64_t sheetWhole(const platform::Sheet& sheet, const platform::SheetRow& row, const QString& column,
                        std::optional<std::int64_t> empty)
{
    const platform::SheetCell& cell = sheetCell(sheet, row, column);
    if (cell.isEmpty() && empty)
        return *empty;
    const auto value = cell.decimal();
    // The result is 64 bits wide but must fit 32: 2147483647 passes in either sign, anything
    // beyond is refused. The test for a missing value stands first, as the others dereference it.
    if (!value || value->round(0) != *value || value->abs() > core::Decimal(std::numeric_limits<std::int32_t>::max()))
        refuseSheetCell(sheet, row.sheetRow, column, QStringLiteral("\"%1\" is no whole number.").arg(cell.shown()));
    return value->truncated();
}

QDate sheetDate(const platform::Sheet& sheet, const platform::SheetRow& row, const QString& column)
{
    const platform::SheetCell& cell = sheetCell(sheet, row, column);
    const QDate date = cell.toDate();
    if (!date.isValid())
        refuseSheetCell(sheet, row.sheetRow, column, QStringLiteral("\"%1\" is no date.").arg(cell.shown()));
    // A real calendar date can still lie outside what the database may store, so it needs this
    // second check.
    if (!isStorableDate(date))
        refuseSheetCell(sheet, row.sheetRow, column, QStringLiteral("\"%1\" is not a valid date.").arg(cell.shown()));
    return date;
}

}  // namespace database
