/*
 * Connects a table of lines to the grid that shows it, through a source object handed to the grid.
 * Reads and edits go from the grid through LineSource to LineTable's virtual methods; notices of
 * change go from LineTable through shownBy_ to the source's observer. Source and table hold plain
 * pointers to each other, and whichever ends first clears the pointer held by the other.
 */
#include "widgets/line_table.h"

#include "widgets/cell_value.h"
#include "widgets/data_grid.h"
#include "widgets/grid_source.h"

#include <algorithm>
#include <memory>
#include <numeric>

namespace widgets {

// The lines as a grid's source; made by LineTable::attach, owned by the
// grid. Shows no rows once the lines are detached or gone.
class LineSource : public GridSource {
public:
    explicit LineSource(LineTable& lines) : lines_(&lines) {}
    ~LineSource() override
    {
        // A source that the table has since replaced must not clear the pointer to its successor.
        if (lines_ && lines_->shownBy_ == this)
            lines_->shownBy_ = nullptr;
    }

    int rowCount() const override { return lines_ ? lines_->rowCount() : 0; }
    int columnCount() const override { return lines_ ? lines_->columnCount() : 0; }
    QVariant value(int row, int col) const override
    {
        if (!lines_ || row < 0 || row >= lines_->rowCount() || col < 0 || col >= lines_->columnCount())
            return {};
        return lines_->cell(row, col);
    }

    bool isWritable() const override { return lines_ != nullptr; }
    void appendRow(const QList<QVariant>& cells) override
    {
        if (lines_)
            lines_->appendFromCells(cells);
    }
    void writeRow(int row, const QList<std::optional<QVariant>>& cells) override
    {
        if (lines_ && row >= 0 && row < lines_->rowCount())
            lines_->writeCells(row, cells);
    }
    void removeRow(int row) override
    {
        if (lines_ && row >= 0 && row < lines_->rowCount())
            lines_->removeLine(row);
    }

    void release()
    {
        // The observer is told before the pointer goes and again after it, when rowCount() gives
        // 0.
        aboutToReset();
        lines_ = nullptr;
        reset();
    }
    void aboutToReset()
    {
        if (observer())
            observer()->sourceAboutToReset();
    }
    void reset()
    {
        if (observer())
            observer()->sourceReset();
    }
    void replaced()
    {
        if (observer())
            observer()->sourceReplaced();
    }
    void lineChanged(int row)
    {
        // All columns are announced, since a getter sees the whole line and a change may show in
        // more than one cell.
        if (observer())
            for (int col = 0; col < columnCount(); ++col)
                observer()->sourceValueChanged(row, col);
    }

private:
    LineTable* lines_;
};

LineTable::~LineTable()
{
    attach(nullptr);
}

void LineTable::attach(DataGrid* grid)
{
    if (shownBy_) {
        LineSource* previous = shownBy_;
        // Cleared before release(), whose notices reach the observer, so that a notice this table
        // sends meanwhile finds no source.
        shownBy_ = nullptr;
        previous->release();
    }
    if (grid) {
        auto source = std::make_unique<LineSource>(*this);
        // Taken before the move empties the unique_ptr. If the same grid is attached again, its
        // earlier source was released above, so that source's destructor leaves this pointer
        // alone.
        shownBy_ = source.get();
        grid->setSource(std::move(source));
    }
}

void LineTable::sortRows(int col, Qt::SortOrder order)
{
    // An unknown column or fewer than two lines returns without a reset, so the grid keeps its
    // edits.
    if (col < 0 || col >= columnCount() || rowCount() < 2)
        return;
    // Holds old indexes in their new order: cells C, A, B sorted ascending give 1, 2, 0. The lines
    // stay unmoved during the sort, so cell() can still be asked by old index.
    std::vector<int> rows(static_cast<std::size_t>(rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    // Descending order swaps the operands rather than negating the result, so equal cells compare
    // false both ways and keep their order.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder ? cellBefore(cell(a, col), cell(b, col))
                                           : cellBefore(cell(b, col), cell(a, col));
    });
    aboutToReset();
    reorder(rows);
    reset();
}

void LineTable::aboutToReset()
{
    if (shownBy_)
        shownBy_->aboutToReset();
}

void LineTable::reset()
{
    if (shownBy_)
        shownBy_->reset();
}

void LineTable::replaced()
{
    if (shownBy_)
        shownBy_->replaced();
}

void LineTable::lineChanged(int row)
{
    if (shownBy_)
        shownBy_->lineChanged(row);
}

}  // namespace widgets
