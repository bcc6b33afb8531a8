/*
 * Passes a grid's reads and writes on to a ClsGrid, and the array's change notices back to the
 * grid's observer. The link runs both ways, array_ here and shownBy_ in the array, and whichever
 * side goes first clears the other's pointer. Once array_ is null, reads give zero or an empty
 * value and writes do nothing.
 */
#include "widgets/array_source.h"

#include "widgets/cls_grid.h"

#include <algorithm>

namespace widgets {

ArraySource::ArraySource(ClsGrid& array) : array_(&array) {}

ArraySource::~ArraySource()
{
    // attach may already have pointed shownBy_ at a newer source, which must stay linked.
    if (array_ && array_->shownBy_ == this)
        array_->shownBy_ = nullptr;
}

int ArraySource::rowCount() const
{
    // setDims can leave a negative count in the array; the grid sees 0.
    return array_ ? std::max(array_->rowCount(), 0) : 0;
}

int ArraySource::columnCount() const
{
    return array_ ? std::max<int>(array_->colCount(), 0) : 0;
}

QVariant ArraySource::value(int row, int col) const
{
    return array_ ? array_->value(row, qint16(col)) : QVariant();
}

void ArraySource::appendRow(const QList<QVariant>& cells)
{
    if (array_)
        array_->appendRow(cells);
}

void ArraySource::writeRow(int row, const QList<std::optional<QVariant>>& cells)
{
    if (array_)
        array_->writeRow(row, cells);
}

void ArraySource::removeRow(int row)
{
    if (array_)
        array_->removeRow(row);
}

void ArraySource::release()
{
    // Cleared between the two notices, so an observer that reads again on the reset finds no rows.
    arrayAboutToReset();
    array_ = nullptr;
    arrayReset();
}

void ArraySource::arrayAboutToReset()
{
    if (observer())
        observer()->sourceAboutToReset();
}

void ArraySource::arrayReset()
{
    if (observer())
        observer()->sourceReset();
}

void ArraySource::arrayValueChanged(int row, int col)
{
    if (observer())
        observer()->sourceValueChanged(row, col);
}

}  // namespace widgets
