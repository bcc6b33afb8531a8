#pragma once

#include "widgets/grid_column.h"

#include <QList>
#include <QVariant>

#include <optional>
#include <vector>

namespace widgets {

class DataGrid;
class LineSource;

// A document's typed lines as the rows of a DataGrid, whatever the line's
// type (TypedLines<Line> gives the type): the grid shows exactly these
// rows, writes the user's added, changed and deleted rows back through the
// columns' setters, and re-reads them whenever the screen replaces them.
class LineTable {
public:
    LineTable(const LineTable&) = delete;
    LineTable& operator=(const LineTable&) = delete;

    // The grid shows these lines from now on; nullptr detaches, and the
    // grid that showed them shows no rows until lines are attached again.
    void attach(DataGrid* grid);

    // The looks of the columns, for DataGrid::setColumns.
    virtual QList<GridColumn> gridColumns() const = 0;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // A line's cell as the grid shows it (the column's getter).
    virtual QVariant cell(int row, int col) const = 0;
    // No lines any more; the grid drops the edits it held.
    virtual void clear() = 0;

    // Orders all lines by one column (cellBefore of the shown cells); lines
    // that compare equal keep their order. The grid shows the new order and
    // drops the edits it held.
    void sortRows(int col, Qt::SortOrder order = Qt::AscendingOrder);

protected:
    LineTable() = default;
    virtual ~LineTable();

    // What the attached grid does to the lines, cells by column.
    virtual void appendFromCells(const QList<QVariant>& cells) = 0;
    // Cells without a value are the row's unchanged ones.
    virtual void writeCells(int row, const QList<std::optional<QVariant>>& cells) = 0;
    virtual void removeLine(int row) = 0;
    // The lines in the order of the old indexes given.
    virtual void reorder(const std::vector<int>& order) = 0;

    // Around a replacement of the lines (the grid drops its edits, or with
    // replaced() keeps the row in edit), and after a change of one line.
    void aboutToReset();
    void reset();
    void replaced();
    void lineChanged(int row);

private:
    friend class LineSource;

    LineSource* shownBy_ = nullptr;
};

}  // namespace widgets
