#pragma once

#include <QList>
#include <QVariant>

#include <optional>
#include <vector>

namespace widgets {

class ArraySource;
class DataGrid;

// The rows of an unbound grid kept in memory (the suite's clsGrid): a table
// of values by 0-based row and column. The screen sizes it with setDims,
// fills it with setValue and attaches it to its DataGrid, which then shows
// it and writes the user's added, changed and deleted rows back into it.
//
// The storage always has at least one row and one column, whatever the
// counts say; reads outside it give an empty value and writes outside it do
// nothing. Nothing here throws.
class ClsGrid {
public:
    ClsGrid() = default;
    ~ClsGrid();
    ClsGrid(const ClsGrid&) = delete;
    ClsGrid& operator=(const ClsGrid&) = delete;

    // The grid shows this array from now on; nullptr detaches, and the grid
    // that showed it shows no rows until an array is attached again.
    void attach(DataGrid* grid);

    qint32 rowCount() const { return rowCount_; }
    qint16 colCount() const { return colCount_; }

    QVariant value(qint32 row, qint16 col) const;
    void setValue(qint32 row, qint16 col, const QVariant& value);

    // Discards every value: storage of rows by cols (at least 1 by 1), every
    // cell empty; the counts take the numbers given, even 0 or negative ones.
    void setDims(qint32 rows, qint16 cols);

    // Orders the rows first to last (both included, kept within the rows in
    // use) by one column: numbers by value ahead of other cells, which go by
    // their text ignoring case; rows that compare equal keep their order.
    // The attached grid shows the new order and drops the edits it held.
    void sortRows(qint32 first, qint32 last, qint16 col, Qt::SortOrder order = Qt::AscendingOrder);

private:
    friend class ArraySource;

    // What the attached grid does to the array.
    // A new last row: the row count grows by one, cells stored by column.
    void appendRow(const QList<QVariant>& cells);
    // Cells without a value are the row's unchanged ones.
    void writeRow(qint32 row, const QList<std::optional<QVariant>>& cells);
    // The rows below move up by one.
    void removeRow(qint32 row);

    bool inStorage(qint32 row, qint16 col) const;
    void resizeStorage(qint32 rows);

    std::vector<std::vector<QVariant>> cells_;
    qint32 rowCount_ = 0;
    qint16 colCount_ = 0;
    ArraySource* shownBy_ = nullptr;
};

}  // namespace widgets
