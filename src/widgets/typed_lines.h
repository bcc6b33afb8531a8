#pragma once

#include "widgets/data_grid.h"
#include "widgets/line_column.h"
#include "widgets/line_table.h"

#include <QList>

#include <utility>
#include <vector>

namespace widgets {

// A vector of typed lines behind a DataGrid through a table of columns
// (LineColumn: look, getter, setter). The screen reads and replaces whole
// lines; the grid shows them and writes the user's rows back through the
// setters, so no screen converts lines to and from cells by hand.
//
//   TypedLines<OrderLine> lines({lineColumn<OrderLine>(GridColumn::text("Item Code"), &OrderLine::itemId), ...});
//   grid->setColumns(lines.gridColumns());
//   lines.attach(grid);
template <class Line>
class TypedLines : public LineTable {
public:
    using Column = LineColumn<Line>;

    explicit TypedLines(QList<Column> columns) : columns_(std::move(columns)) {}
    ~TypedLines() override { attach(nullptr); }

    QList<GridColumn> gridColumns() const override
    {
        QList<GridColumn> looks;
        for (const Column& column : columns_)
            looks << column.look;
        return looks;
    }
    int rowCount() const override { return int(lines_.size()); }
    int columnCount() const override { return int(columns_.size()); }
    QVariant cell(int row, int col) const override { return columns_[col].get(lines_[std::size_t(row)]); }

    const std::vector<Line>& lines() const { return lines_; }
    const Line& line(int row) const { return lines_[std::size_t(row)]; }

    // The grid re-reads every line (a loaded, filled or recomputed
    // document); the line the user is editing or typing stays in edit, its
    // cells as typed, so no recompute loses it.
    void setLines(std::vector<Line> lines)
    {
        aboutToReset();
        lines_ = std::move(lines);
        replaced();
    }
    void clear() override
    {
        aboutToReset();
        lines_.clear();
        reset();
    }
    // Changes one stored line; the grid repaints it.
    template <class Change>
    void change(int row, Change change)
    {
        change(lines_[std::size_t(row)]);
        lineChanged(row);
    }

    // The grid's current row as a line, its held edits included: each cell
    // read once by its column's setter.
    Line lineInEdit(const DataGrid& grid) const
    {
        Line line{};
        for (int col = 0; col < columnCount(); ++col)
            columns_[col].set(line, grid.value(col));
        return line;
    }
    // Puts a line's cells into the grid's current row as held edits.
    void showInEdit(DataGrid& grid, const Line& line) const
    {
        for (int col = 0; col < columnCount(); ++col)
            grid.setValue(col, columns_[col].get(line));
    }
    // Only the cells a step computed: the others keep what was typed, a
    // blank quantity included.
    void showInEdit(DataGrid& grid, const Line& line, const std::vector<int>& cols) const
    {
        for (int col : cols)
            grid.setValue(col, columns_[col].get(line));
    }

protected:
    void appendFromCells(const QList<QVariant>& cells) override
    {
        Line line{};
        for (int col = 0; col < columnCount() && col < cells.size(); ++col)
            columns_[col].set(line, cells[col]);
        lines_.push_back(std::move(line));
    }
    void writeCells(int row, const QList<std::optional<QVariant>>& cells) override
    {
        Line& line = lines_[std::size_t(row)];
        for (int col = 0; col < columnCount() && col < cells.size(); ++col)
            if (cells[col])
                columns_[col].set(line, *cells[col]);
    }
    void removeLine(int row) override { lines_.erase(lines_.begin() + row); }
    void reorder(const std::vector<int>& order) override
    {
        std::vector<Line> sorted;
        sorted.reserve(order.size());
        for (int row : order)
            sorted.push_back(std::move(lines_[std::size_t(row)]));
        lines_ = std::move(sorted);
    }

private:
    QList<Column> columns_;
    std::vector<Line> lines_;
};

}  // namespace widgets
