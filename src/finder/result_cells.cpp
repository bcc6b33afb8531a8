/*
 * Stores result cells row after row in one flat vector, with texts and variants kept in side
 * buffers that the cells point into by offset. append() has the query call the private integer(),
 * real(), text() and variant() back, each adding one cell. value() builds a QVariant on request,
 * and truncate() cuts all three stores back together. clear() must set the column count before
 * rows are appended, since it fixes where each row begins.
 */
#include "finder/result_cells.h"

#include "platform/db/query.h"

namespace finder {

void ResultCells::clear(int columns)
{
    // At least one column, because rows() divides by this number.
    columns_ = columns > 0 ? columns : 1;
    cells_.clear();
    texts_.clear();
    variants_.clear();
}

void ResultCells::append(const db::Query& query)
{
    query.readRow(columns_, *this);
}

void ResultCells::truncate(int rows)
{
    // Compares cells, not rows, so a half-read row is dropped too: with 3 columns and 2 rows to
    // keep, 8 cells are cut to 6.
    if (cells_.size() <= std::size_t(rows) * columns_)
        return;
    cells_.resize(std::size_t(rows) * columns_);
    // Texts and variants of the dropped cells lie after those kept.
    std::int64_t textEnd = 0;
    std::int64_t variantEnd = 0;
    // Offsets grow with the cells, so the last text and the last variant kept mark the ends. A
    // last text at offset 10 with size 4 leaves 14 bytes.
    for (const Cell& cell : cells_) {
        if (cell.kind == Kind::Text)
            textEnd = cell.offset + cell.size;
        else if (cell.kind == Kind::Variant)
            variantEnd = cell.offset + 1;
    }
    texts_.resize(std::size_t(textEnd));
    variants_.resize(variantEnd);
}

QVariant ResultCells::value(int row, int column) const
{
    const Cell& cell = cells_[std::size_t(row) * columns_ + column];
    switch (cell.kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return qlonglong(cell.integer);
    case Kind::Real:
        return cell.real;
    case Kind::Text:
        return QString::fromUtf8(texts_.data() + cell.offset, cell.size);
    case Kind::Variant:
        break;
    }
    return variants_[cell.offset];
}

void ResultCells::integer(std::int64_t value)
{
    Cell& cell = cells_.emplace_back();
    cell.kind = Kind::Integer;
    cell.integer = value;
}

void ResultCells::real(double value)
{
    Cell& cell = cells_.emplace_back();
    cell.kind = Kind::Real;
    cell.real = value;
}

void ResultCells::text(const char* utf8, qsizetype size)
{
    Cell& cell = cells_.emplace_back();
    cell.kind = Kind::Text;
    cell.size = std::uint32_t(size);
    cell.offset = std::int64_t(texts_.size());
    texts_.append(utf8, std::size_t(size));
}

void ResultCells::variant(const QVariant& value)
{
    // An invalid QVariant is kept as a Null cell and takes no place in variants_.
    if (!value.isValid()) {
        cells_.emplace_back().kind = Kind::Null;
        return;
    }
    Cell& cell = cells_.emplace_back();
    cell.kind = Kind::Variant;
    cell.offset = std::int64_t(variants_.size());
    variants_.push_back(value);
}

}  // namespace finder
