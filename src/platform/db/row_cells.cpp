/*
 * Turns a query's current row into a text or a decimal per column, in slots reused from row to
 * row. read() has the query call back into this object: at() sets the column, then integer(),
 * real(), text() or variant() converts the cell by that column's kind.
 */
#include "platform/db/row_cells.h"

#include "platform/db/column_conversion.h"
#include "platform/db/query.h"

namespace db {

// The slots are sized from kinds_, not from the moved-from parameter, so kinds_ must stay declared
// before them: members are initialised in declaration order.
RowCells::RowCells(std::vector<Kind> kinds)
    : kinds_(std::move(kinds)), texts_(kinds_.size()), numbers_(kinds_.size())
{
}

void RowCells::read(const Query& query)
{
    query.readRow(int(kinds_.size()), *this);
}

void RowCells::integer(std::int64_t value)
{
    if (kinds_[column_] == Kind::Text)
        texts_[column_] = QString::number(value);
    else if (kinds_[column_] == Kind::Number)
        numbers_[column_] = wholeToDecimal(value);
}

void RowCells::real(double value)
{
    if (kinds_[column_] == Kind::Text)
        texts_[column_] = QVariant(value).toString();
    else if (kinds_[column_] == Kind::Number)
        numbers_[column_] = realToDecimal(value);
}

void RowCells::text(const char* utf8, qsizetype size)
{
    // The bytes are converted at once, so no pointer into the back end's buffer outlives the call.
    if (kinds_[column_] == Kind::Text)
        texts_[column_] = QString::fromUtf8(utf8, size);
    else if (kinds_[column_] == Kind::Number)
        numbers_[column_] = textToDecimal(utf8, size);
}

void RowCells::variant(const QVariant& value)
{
    if (value.isNull()) {  // as common as any kind, and as toString and toDecimal read it
        texts_[column_] = QString();
        numbers_[column_] = core::Decimal();
    } else if (kinds_[column_] == Kind::Text)
        texts_[column_] = value.toString();
    else if (kinds_[column_] == Kind::Number)
        numbers_[column_] = toDecimal(value);
}

}  // namespace db
