/*
 * Maps payment lines to grid cells and back by column position. Both appendRow and writeRow go
 * through withCells, which lays the given cells over a starting line, and the results land in the
 * shared PaymentLines.
 */
#include "pos/payment/payment_lines_source.h"

#include "widgets/cell_value.h"

namespace pos {

QVariant PaymentLinesSource::value(int row, int col) const
{
    const PaymentLine& line = lines_.at(row);
    switch (col) {
    case 0: return line.modeId;
    case 1: return line.modeDescription;
    case 2: return line.number;
    case 3: return line.chequeDate;
    case 4: return widgets::decimalCell(line.amount);
    // Column 5 gives the plain number; turning it into a name is left to the grid's column format.
    default: return line.modeType;
    }
}

PaymentLine PaymentLinesSource::withCells(PaymentLine line, const QList<std::optional<QVariant>>& cells)
{
    const auto cell = [&](int col) -> const std::optional<QVariant>& { return cells.at(col); };
    // Has to come before any use of cell, because at needs an index inside the list.
    if (cells.size() < kPaymentColumns)
        return line;
    if (cell(0))
        line.modeId = widgets::cellText(*cell(0));
    if (cell(1))
        line.modeDescription = widgets::cellText(*cell(1));
    if (cell(2))
        line.number = widgets::cellText(*cell(2));
    if (cell(3))
        line.chequeDate = widgets::cellText(*cell(3));
    if (cell(4))
        line.amount = core::Decimal::leading(widgets::cellText(*cell(4)));
    if (cell(5))
        line.modeType = static_cast<int>(widgets::cellDecimal(*cell(5)).truncated());
    return line;
}

void PaymentLinesSource::appendRow(const QList<QVariant>& cells)
{
    QList<std::optional<QVariant>> given;
    // Marks each cell as given, so an empty one replaces the default too.
    for (const QVariant& cell : cells)
        given << std::optional<QVariant>(cell);
    lines_.append(withCells({}, given));
}

void PaymentLinesSource::writeRow(int row, const QList<std::optional<QVariant>>& cells)
{
    // Cells not given keep their stored values: with only column 4 given, just the amount changes.
    lines_.replace(row, withCells(lines_.at(row), cells));
}

}  // namespace pos
