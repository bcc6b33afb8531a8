/*
 * Gives the cells of a sheet their text, reads numbers and dates back from it, and keeps the rows
 * compact. A cell's position in its row is its column, so gaps are filled with empty cells while
 * empty ends may be cut. placeCell adds cells from left to right under limits shared through
 * SheetPlaces, and settle tidies the sheet once its rows are complete. Lookups accept columns
 * outside a row and answer with an empty cell.
 */
#include "platform/spreadsheet/sheet.h"

#include "core/date_formats.h"
#include "core/error.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Moves the decimal point by hand. 1234.5 gives the digits 123450000000000 and exponent 3, so the
// point goes after the fourth digit and the trailing zeros are dropped. 0.1 + 0.2 comes out as
// 0.3, as fifteen digits hide the rounding error.
QString shownNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    // Fifteen significant digits, then written out without an exponent.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.left(e);
    digits.remove(QLatin1Char('.'));
    const int exponent = scientific.mid(e + 1).toInt();
    QString text;
    // For 0.05 the exponent is -2, which puts one zero between the point and the digits.
    if (exponent < 0)
        text = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    else if (exponent + 1 >= digits.size())
        text = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    else
        text = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    // Zeros are cut just behind a point; in a whole number such as 100 they carry value.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("0"))
        return text;
    return value < 0 ? QLatin1Char('-') + text : text;
}

SheetCell SheetCell::number(double value)
{
    return SheetCell(Kind::Number, shownNumber(value));
}

SheetCell SheetCell::date(QDate date)
{
    return SheetCell(Kind::Date, core::isoDate(date), date);
}

std::optional<core::Decimal> SheetCell::decimal() const
{
    if (kind_ != Kind::Number && kind_ != Kind::Text)
        return std::nullopt;
    // Works from the shown text, so a number cell gives the decimal that the user sees and not the
    // binary value.
    return core::Decimal::parse(text_);
}

QDate SheetCell::toDate() const
{
    if (kind_ == Kind::Date)
        return date_;
    if (kind_ != Kind::Text)
        return {};
    const QString text = text_.trimmed();
    // The ISO form is tried first; a number cell never gets here and gives a null date.
    const QDate iso = QDate::fromString(text, Qt::ISODate);
    return iso.isValid() ? iso : core::parseDisplayDate(text);
}

int Sheet::column(const QString& heading) const
{
    for (int index = 0; index < headings.size(); ++index) {
        // When a heading occurs twice, the leftmost column is found. The -1 for a missing one can
        // go straight to SheetRow::cell.
        if (headings[index].compare(heading, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

const SheetCell& SheetRow::cell(int column) const
{
    // Static because a reference to it is returned and must outlive the call.
    static const SheetCell empty;
    return column >= 0 && static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : empty;
}

void Sheet::settle()
{
    for (SheetRow& row : rows) {
        // Only the end of a row is cut: removing an inner empty cell would shift the later ones
        // into wrong columns.
        while (!row.cells.empty() && row.cells.back().isEmpty())
            row.cells.pop_back();
    }
    std::erase_if(rows, [](const SheetRow& row) { return row.cells.empty(); });
    // Data beyond the last heading still shows, under an empty heading.
    for (const SheetRow& row : rows) {
        while (static_cast<std::size_t>(headings.size()) < row.cells.size())
            headings << QString();
    }
}

void placeCell(const Sheet& sheet, SheetRow& row, std::size_t column, SheetCell cell, SheetPlaces& places)
{
    // A column below the row's length has been filled already, either by a cell or as part of a
    // gap.
    if (column < row.cells.size())
        throw core::Error(QStringLiteral("The file %1 cannot be read: sheet %2, row %3: the cell of column %4 comes twice or out of order.")
                              .arg(sheet.file, sheet.name)
                              .arg(row.sheetRow)
                              .arg(column + 1));
    // Counts the gap as well as the cell: column 5 in a row of two cells adds four places.
    const std::size_t added = column + 1 - row.cells.size();
    // Compares with the room left instead of adding first, so a huge column cannot overflow the
    // sum; kMost + 1 merely marks the limit as passed.
    const std::size_t taken = added > SheetPlaces::kMost - places.taken ? SheetPlaces::kMost + 1 : places.taken + added;
    const std::size_t cells = places.cells + 1;
    // Beyond the free allowance, the places taken must stay in proportion to the real cells, so a
    // few cells far apart cannot claim much memory.
    if (taken > SheetPlaces::kMost || (taken > SheetPlaces::kFree && taken / SheetPlaces::kPerCell > cells))
        throw core::Error(QStringLiteral("The file %1 cannot be read: the sheet %2 holds too many cells, or cells too far apart (row %3).")
                              .arg(sheet.file, sheet.name)
                              .arg(row.sheetRow));
    // Totals and row change after both checks, so a refused cell leaves them as they were.
    places.taken = taken;
    places.cells = cells;
    row.cells.resize(column);
    row.cells.push_back(std::move(cell));
}

}  // namespace platform
