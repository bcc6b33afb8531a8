/*
 * Keeps a table of values in memory and an attached grid in step with it. attach builds an
 * ArraySource over the array, gives its ownership to the grid and keeps only a plain pointer in
 * shownBy_. setDims, setValue and sortRows report their changes through that pointer; appendRow,
 * writeRow and removeRow carry out the grid's own edits and report nothing. The row count is held
 * apart from the size of cells_, which can be larger.
 */
#include "widgets/cls_grid.h"

#include "widgets/array_source.h"
#include "widgets/cell_value.h"
#include "widgets/data_grid.h"

#include <algorithm>
#include <memory>

namespace widgets {

ClsGrid::~ClsGrid()
{
    // Releases the source while the cells still exist, so the grid is not left reading a destroyed
    // array.
    attach(nullptr);
}

void ClsGrid::attach(DataGrid* grid)
{
    if (shownBy_) {
        ArraySource* previous = shownBy_;
        // Cleared before release(), so that nothing the reset sets off can send a notice to the
        // old source.
        shownBy_ = nullptr;
        previous->release();
    }
    if (grid) {
        auto source = std::make_unique<ArraySource>(*this);
        // The pointer has to be taken before the source is moved into the grid.
        shownBy_ = source.get();
        grid->setSource(std::move(source));
    }
}

bool ClsGrid::inStorage(qint32 row, qint16 col) const
{
    return row >= 0 && std::size_t(row) < cells_.size() && col >= 0
           && std::size_t(col) < cells_[std::size_t(row)].size();
}

QVariant ClsGrid::value(qint32 row, qint16 col) const
{
    return inStorage(row, col) ? cells_[std::size_t(row)][std::size_t(col)] : QVariant();
}

void ClsGrid::setValue(qint32 row, qint16 col, const QVariant& value)
{
    if (!inStorage(row, col))
        return;
    cells_[std::size_t(row)][std::size_t(col)] = value;
    if (shownBy_)
        shownBy_->arrayValueChanged(row, col);
}

void ClsGrid::setDims(qint32 rows, qint16 cols)
{
    if (shownBy_)
        shownBy_->arrayAboutToReset();
    const std::size_t width = std::size_t(std::max<int>(cols, 1));
    // setDims(0, 0) stores one row with one empty cell while both counts stay 0.
    cells_.assign(std::size_t(std::max(rows, 1)), std::vector<QVariant>(width));
    rowCount_ = rows;
    colCount_ = cols;
    if (shownBy_)
        shownBy_->arrayReset();
}

void ClsGrid::sortRows(qint32 first, qint32 last, qint16 col, Qt::SortOrder order)
{
    first = std::max(first, 0);
    // Storage holds at least rowCount_ rows, so this bound keeps the iterators below valid: with 3
    // rows, a last of 9 becomes 2.
    last = std::min(last, rowCount_ - 1);
    if (first >= last || col < 0 || col >= colCount_)
        return;
    if (shownBy_)
        shownBy_->arrayAboutToReset();
    const std::size_t c = std::size_t(col);
    std::stable_sort(cells_.begin() + first, cells_.begin() + last + 1,
                     [c, order](const std::vector<QVariant>& a, const std::vector<QVariant>& b) {
                         // Descending order swaps the arguments instead of negating the result:
                         // equal cells still compare false both ways, as stable_sort requires, and
                         // such rows keep their order.
                         return order == Qt::AscendingOrder ? cellBefore(a[c], b[c]) : cellBefore(b[c], a[c]);
                     });
    if (shownBy_)
        shownBy_->arrayReset();
}

void ClsGrid::resizeStorage(qint32 rows)
{
    const std::size_t width = cells_.empty() ? 1 : cells_.front().size();
    cells_.resize(std::size_t(std::max(rows, 1)), std::vector<QVariant>(width));
}

void ClsGrid::appendRow(const QList<QVariant>& cells)
{
    // A negative count shows as no rows; the row added is the first.
    rowCount_ = std::max(rowCount_, 0) + 1;
    resizeStorage(rowCount_);
    const qint32 row = rowCount_ - 1;
    for (qsizetype col = 0; col < cells.size(); ++col) {
        if (inStorage(row, qint16(col)))
            cells_[std::size_t(row)][std::size_t(col)] = cells[col];
    }
}

void ClsGrid::writeRow(qint32 row, const QList<std::optional<QVariant>>& cells)
{
    for (qsizetype col = 0; col < cells.size(); ++col) {
        if (cells[col] && inStorage(row, qint16(col)))
            cells_[std::size_t(row)][std::size_t(col)] = *cells[col];
    }
}

void ClsGrid::removeRow(qint32 row)
{
    --rowCount_;
    if (row >= 0 && std::size_t(row) < cells_.size())
        cells_.erase(cells_.begin() + row);
    resizeStorage(rowCount_);
}

}  // namespace widgets
