#pragma once

#include "core/decimal.h"
#include "widgets/cell_value.h"
#include "widgets/grid_column.h"

#include <QString>
#include <QVariant>

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace widgets {

// How a cell reads into a field of a typed line, by the field's type, and
// what the cell shows of it:
//   QString                       the cell's text
//   core::Decimal                 the number the text begins with (leadingCellNumber)
//   std::optional<core::Decimal>  nothing for an empty cell, else as above
//   bool                          a check-box cell (cellFlag)
//   whole numbers                 the whole part of the number the text begins with
template <class Field>
struct CellRule;

template <>
struct CellRule<QString> {
    static QString read(const QVariant& cell) { return cellText(cell); }
    static QVariant show(const QString& value) { return value; }
};

template <>
struct CellRule<core::Decimal> {
    static core::Decimal read(const QVariant& cell) { return leadingCellNumber(cell); }
    static QVariant show(core::Decimal value) { return decimalCell(value); }
};

template <>
struct CellRule<std::optional<core::Decimal>> {
    static std::optional<core::Decimal> read(const QVariant& cell)
    {
        if (cellText(cell).trimmed().isEmpty())
            return std::nullopt;
        return leadingCellNumber(cell);
    }
    static QVariant show(const std::optional<core::Decimal>& value)
    {
        return value ? decimalCell(*value) : QVariant(QString());
    }
};

template <>
struct CellRule<bool> {
    static bool read(const QVariant& cell) { return cellFlag(cell); }
    static QVariant show(bool value) { return value; }
};

template <std::integral Whole>
    requires(!std::same_as<Whole, bool>)
struct CellRule<Whole> {
    static Whole read(const QVariant& cell) { return Whole(leadingCellNumber(cell).truncated()); }
    static QVariant show(Whole value) { return qint64(value); }
};

// One column of a document's lines: its look in the grid (caption, width,
// locked, hidden ...), the getter that gives the cell of a line and the
// setter that reads a cell into the line, once, by the field's CellRule.
template <class Line>
struct LineColumn {
    GridColumn look;
    std::function<QVariant(const Line&)> get;
    std::function<void(Line&, const QVariant&)> set;
};

// The column of one field, named by a member pointer (&Line::qty) or by a
// generic accessor that reaches inside the line
// ([k](auto& line) -> auto& { return line.taxRates[k]; }).
template <class Line, class Access>
LineColumn<Line> lineColumn(GridColumn look, Access access)
{
    using Field = std::remove_cvref_t<std::invoke_result_t<Access, Line&>>;
    return {std::move(look),
            [access](const Line& line) { return CellRule<Field>::show(std::invoke(access, line)); },
            [access](Line& line, const QVariant& cell) { std::invoke(access, line) = CellRule<Field>::read(cell); }};
}

// A column that only shows what `show` makes of a line (a read-only
// grid's cells); nothing the grid holds is written back through it.
template <class Line, class Show>
LineColumn<Line> shownColumn(GridColumn look, Show show)
{
    return {std::move(look), [show](const Line& line) { return QVariant(show(line)); }, [](Line&, const QVariant&) {}};
}

}  // namespace widgets
