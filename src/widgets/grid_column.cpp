/*
 * Describes grid columns as plain values. A factory sets caption, kind and width and leaves the
 * other members at their defaults; each setter then changes one member and returns the same
 * column, so setters chain onto the factory call in any order. Nothing is checked against the kind
 * here, and only effectiveAlignment() works out a value from what was set.
 */
#include "widgets/grid_column.h"

namespace widgets {

namespace {

GridColumn make(const QString& caption, ColumnKind kind, int widthTwips)
{
    GridColumn column;
    column.caption = caption;
    column.kind = kind;
    column.widthTwips = widthTwips;
    return column;
}

}  // namespace

GridColumn GridColumn::text(const QString& caption, int widthTwips)
{
    return make(caption, ColumnKind::Text, widthTwips);
}

GridColumn GridColumn::numeric(const QString& caption, int widthTwips)
{
    return make(caption, ColumnKind::Numeric, widthTwips);
}

GridColumn GridColumn::checkBox(const QString& caption, int widthTwips)
{
    return make(caption, ColumnKind::CheckBox, widthTwips);
}

GridColumn GridColumn::dropDown(const QString& caption, const QStringList& choices, int widthTwips)
{
    GridColumn column = make(caption, ColumnKind::DropDown, widthTwips);
    column.items = choices;
    return column;
}

// Like the other setters, returns a reference to this column. Chained onto a factory's temporary,
// the result has to be copied in the same statement, as a reference kept beyond it would dangle.
GridColumn& GridColumn::lock()
{
    locked = true;
    return *this;
}

GridColumn& GridColumn::skipFocus()
{
    focusable = false;
    return *this;
}

GridColumn& GridColumn::hide()
{
    hidden = true;
    return *this;
}

GridColumn& GridColumn::withButton()
{
    button = true;
    return *this;
}

GridColumn& GridColumn::align(Qt::Alignment value)
{
    alignment = value;
    return *this;
}

GridColumn& GridColumn::formatWith(std::function<QString(const QVariant&)> value)
{
    format = std::move(value);
    return *this;
}

GridColumn& GridColumn::mask(const QString& value)
{
    inputMask = value;
    return *this;
}

GridColumn& GridColumn::limitTo(int characters)
{
    maxLength = characters;
    return *this;
}

GridColumn& GridColumn::defaultTo(const QVariant& value)
{
    defaultValue = value;
    return *this;
}

GridColumn& GridColumn::shade(const QColor& value)
{
    background = value;
    return *this;
}

Qt::Alignment GridColumn::effectiveAlignment() const
{
    // Tests whether align() was called, not what it gave: even an empty set of flags wins over the
    // kind.
    if (alignment)
        return *alignment;
    switch (kind) {
    case ColumnKind::Numeric:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnKind::CheckBox:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace widgets
