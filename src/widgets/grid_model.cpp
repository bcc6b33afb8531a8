/*
 * Feeds a view with a source's rows plus an optional add row, and buffers the edits of one row at
 * a time. A user's edit comes through setData to editCell and is parked by storeEdit; cellValue
 * lays the parked cells over the source's values, and commitRow hands them to the source together.
 * editRow_ is -1 while nothing is pending. Changes made by the source arrive through the observer
 * methods, where sourceAboutToReset has to come before sourceReset or sourceReplaced.
 */
#include "widgets/grid_model.h"

#include "widgets/cell_value.h"

namespace widgets {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

GridModel::~GridModel()
{
    if (source_)
        source_->setObserver(nullptr);
}

void GridModel::setSource(std::unique_ptr<GridSource> source)
{
    beginResetModel();
    if (source_)
        source_->setObserver(nullptr);
    // The assignment destroys the old source, which is why its observer was taken away first.
    source_ = std::move(source);
    if (source_)
        source_->setObserver(this);
    clearEdits();
    endResetModel();
}

void GridModel::setColumns(QList<GridColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    // edits_ has one slot per column, so pending edits cannot outlive a change of columns.
    clearEdits();
    endResetModel();
}

const GridColumn* GridModel::column(int col) const
{
    return col >= 0 && col < columns_.size() ? &columns_[col] : nullptr;
}

// An unknown column is ignored. Pending edits stay, and isEditable reads the lock at each call, so
// the new state counts from the next query.
void GridModel::setColumnTyped(int col, bool typed)
{
    if (col < 0 || col >= columns_.size())
        return;
    columns_[col].locked = !typed;
    columns_[col].focusable = typed;
}

void GridModel::setColumnMask(int col, const QString& mask)
{
    if (col >= 0 && col < columns_.size())
        columns_[col].inputMask = mask;
}

void GridModel::setAllowAddNew(bool allow)
{
    if (allow == allowAddNew_)
        return;
    // The add row counts in rowCount, so switching it on or off is announced as a reset.
    beginResetModel();
    allowAddNew_ = allow;
    clearEdits();
    endResetModel();
}

int GridModel::sourceRowCount() const
{
    return source_ ? source_->rowCount() : 0;
}

bool GridModel::hasAddRow() const
{
    return allowAddNew_ && source_ && source_->isWritable();
}

bool GridModel::isEditable(int row, int col) const
{
    if (!source_ || !source_->isWritable() || !inRange(row, col))
        return false;
    if (const GridColumn* c = column(col); c && c->locked)
        return false;
    // The add row depends on allowAddNew_ and stored rows on allowUpdate_, so a grid can take new
    // rows while its stored ones stay fixed.
    return isAddRow(row) ? allowAddNew_ : allowUpdate_;
}

bool GridModel::inRange(int row, int col) const
{
    return row >= 0 && row < rowCount() && col >= 0 && col < columnCount();
}

QVariant GridModel::cellValue(int row, int col) const
{
    if (!inRange(row, col))
        return {};
    if (row == editRow_ && edits_[std::size_t(col)])
        return *edits_[std::size_t(col)];
    if (isAddRow(row))
        return {};
    return source_->value(row, col);
}

bool GridModel::editCell(int row, int col, const QVariant& value)
{
    // Only one row can be pending: with row 2 in editing, an edit in row 5 fails until commitRow
    // or cancelRowEdits ends the first.
    if (!isEditable(row, col) || (isDirty() && row != editRow_))
        return false;
    const QVariant old = cellValue(row, col);
    // Leaving a cell unchanged, or an empty one empty, is no edit.
    if (cellText(old) == cellText(value))
        return true;
    if (beforeColUpdate_ && !beforeColUpdate_(col, old, value))
        return false;
    storeEdit(row, col, value);
    emit afterColUpdate(col);
    return true;
}

bool GridModel::setCellValue(int row, int col, const QVariant& value)
{
    if (!source_ || !source_->isWritable() || !inRange(row, col) || (isDirty() && row != editRow_))
        return false;
    // Skips the column lock and the hooks, but the row becomes dirty, so the value reaches the
    // source only with commitRow.
    storeEdit(row, col, value);
    return true;
}

void GridModel::storeEdit(int row, int col, const QVariant& value)
{
    // The first edit of a row gives each column an empty slot. An empty slot means unchanged,
    // while a slot holding an invalid QVariant is a real edit.
    if (!isDirty())
        edits_.assign(std::size_t(columnCount()), std::nullopt);
    editRow_ = row;
    edits_[std::size_t(col)] = value;
    const QModelIndex changed = index(row, col);
    emit dataChanged(changed, changed);
}

void GridModel::clearEdits()
{
    editRow_ = -1;
    edits_.clear();
}

void GridModel::rowChanged(int row)
{
    if (columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

bool GridModel::commitRow()
{
    if (!isDirty())
        return true;
    // The hook may show a message, which moves the focus and asks again.
    if (committing_)
        return false;
    committing_ = true;
    const bool allowed = !beforeUpdate_ || beforeUpdate_();
    committing_ = false;
    // The hook may itself have ended the edit, so isDirty is asked again.
    if (!allowed || !isDirty())
        return false;

    const int row = editRow_;
    // The pending state is cleared before the source is touched, so cells read during the write
    // come from the source and not from the old edits.
    const std::vector<std::optional<QVariant>> edits = std::move(edits_);
    clearEdits();
    if (isAddRow(row)) {
        QList<QVariant> cells;
        for (int col = 0; col < int(edits.size()); ++col) {
            // A cell left untouched in a new row takes its column's default value.
            const GridColumn* c = column(col);
            cells.append(edits[std::size_t(col)] ? *edits[std::size_t(col)]
                                                 : (c ? c->defaultValue : QVariant()));
        }
        // The add row turns into the stored row; a new add row follows it.
        beginInsertRows({}, row + 1, row + 1);
        // With 3 stored rows the add row is 3. Row 4 is announced, appendRow raises the count to
        // 4, and row 4 is the new add row.
        source_->appendRow(cells);
        endInsertRows();
    } else {
        source_->writeRow(row, QList<std::optional<QVariant>>(edits.begin(), edits.end()));
    }
    rowChanged(row);
    emit afterUpdate();
    return true;
}

void GridModel::cancelRowEdits()
{
    if (!isDirty())
        return;
    const int row = editRow_;
    clearEdits();
    rowChanged(row);
}

bool GridModel::deleteRow(int row)
{
    if (!source_ || !source_->isWritable() || !allowDelete_ || row < 0 || row >= sourceRowCount())
        return false;
    if (beforeDelete_ && !beforeDelete_())
        return false;
    // Rows below the deleted one move up: with row 5 in editing, deleting row 2 makes it row 4.
    // Deleting the edited row drops its edits.
    if (editRow_ == row)
        clearEdits();
    else if (editRow_ > row)
        --editRow_;
    beginRemoveRows({}, row, row);
    source_->removeRow(row);
    endRemoveRows();
    emit afterDelete();
    return true;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return sourceRowCount() + (hasAddRow() ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (!columns_.isEmpty())
        return int(columns_.size());
    return source_ ? source_->columnCount() : 0;
}

QString GridModel::displayText(int col, const QVariant& value) const
{
    const GridColumn* c = column(col);
    if (c && c->kind == ColumnKind::CheckBox)
        return {};
    // An invalid value bypasses the column's formatter, which therefore need not handle one.
    if (c && c->format && value.isValid())
        return c->format(value);
    return cellText(value);
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn* c = column(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.column(), cellValue(index.row(), index.column()));
    case Qt::EditRole:
        return cellValue(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c ? c->effectiveAlignment() : Qt::AlignLeft | Qt::AlignVCenter);
    // The row's colour wins over the column's; an empty answer leaves the view's own.
    case Qt::BackgroundRole:
        if (const QColor row = rowStyle(index.row()).background; row.isValid())
            return row;
        if (c && c->background.isValid())
            return c->background;
        return {};
    case Qt::ForegroundRole:
        if (const QColor row = rowStyle(index.row()).foreground; row.isValid())
            return row;
        return {};
    default:
        return {};
    }
}

GridRowStyle GridModel::rowStyle(int row) const
{
    if (!rowStyler_ || row >= sourceRowCount())
        return {};
    return rowStyler_(row);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return isAddRow(section) ? QStringLiteral("*") : QString();
    if (const GridColumn* c = column(section))
        return c->caption;
    return source_ ? source_->columnName(section) : QString();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn* c = column(index.column());
    // Without ItemIsEditable the view opens no editor on a check box, yet setData still accepts a
    // new value for it.
    const bool checkBox = c && c->kind == ColumnKind::CheckBox;
    if (isEditable(index.row(), index.column()) && !checkBox)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return editCell(index.row(), index.column(), value);
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && source_ && source_->canFetchMore();
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int count = source_->prefetch();
    // beginInsertRows needs at least one row, so an empty step is accepted without being
    // announced.
    if (count <= 0) {
        source_->acceptPrefetched();
        return;
    }
    // With 100 rows and 50 prefetched, rows 100 to 149 are announced, ahead of any add row; only
    // then do they start to count.
    const int first = sourceRowCount();
    beginInsertRows({}, first, first + count - 1);
    source_->acceptPrefetched();
    endInsertRows();
}

void GridModel::sourceAboutToReset()
{
    // Has to be asked before the rows change, because isAddRow compares with the current row
    // count.
    editingAddRow_ = editRow_ >= 0 && isAddRow(editRow_);
    beginResetModel();
}

void GridModel::sourceReset()
{
    clearEdits();
    endResetModel();
}

void GridModel::sourceReplaced()
{
    // Edits typed into the add row move to the new end, from row 3 to row 5 when 3 rows become 5.
    // Edits of a stored row keep their index while that row exists; otherwise they are dropped.
    if (editingAddRow_ && hasAddRow())
        editRow_ = sourceRowCount();
    else if (editingAddRow_ || editRow_ >= sourceRowCount())
        clearEdits();
    endResetModel();
}

void GridModel::sourceValueChanged(int row, int col)
{
    if (row < sourceRowCount() && col < columnCount()) {
        const QModelIndex changed = index(row, col);
        emit dataChanged(changed, changed);
    }
}

}  // namespace widgets
