#include "widgets/data_grid.h"

#include "platform/db/query.h"
#include "widgets/cell_value.h"
#include "widgets/field_validator.h"
#include "widgets/grid_delegate.h"
#include "widgets/grid_layout_store.h"
#include "widgets/grid_navigation.h"
#include "widgets/grid_selection_model.h"
#include "widgets/query_source.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <utility>

namespace widgets {

namespace {

// Cells a user must read whole; a free text column may cut its text.
bool showsCellsWhole(const GridColumn* column)
{
    return column
           && (column->locked || column->kind == ColumnKind::Numeric || !column->inputMask.isEmpty()
               || column->maxLength > 0);
}

// The cell editor's lookup button is as wide as a row is high and stands at
// the editor's right end: a column with one keeps that room beside its text.
int buttonRoom(const GridColumn* column, const QTableView& grid)
{
    return column && column->button ? grid.verticalHeader()->defaultSectionSize() : 0;
}

}  // namespace

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), model_(new GridModel(this)), delegate_(new GridDelegate(this))
{
    setModel(model_);
    QItemSelectionModel* standard = selectionModel();
    setSelectionModel(new GridSelectionModel(
        model_, [this](const QModelIndex& to) { return allowMove(to); }, this));
    delete standard;
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    connect(model_, &GridModel::afterColUpdate, this, &DataGrid::afterColUpdate);
    connect(model_, &GridModel::afterUpdate, this, &DataGrid::afterUpdate);
    connect(model_, &GridModel::afterDelete, this, &DataGrid::afterDelete);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        const bool descending = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
        emit sortRequested(col, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // A reset would hide the editor under the focus; closed first, it hands the focus to the grid.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::discardEditor);
    // The header forgets its sections on a reset: the grid gives them back.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::keepColumnLayout);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::restoreColumnLayout);
    // Rows typed, read or changed later widen their columns as the first ones did.
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { widenForCells(first, last, 0, model_->columnCount() - 1); });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
        widenForCells(topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
    });
    // A row kept in edit over a reset keeps the cell cursor too.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { keptColumn_ = currentIndex().isValid() ? currentIndex().column() : 0; });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (model_->isDirty())
            setCurrentIndex(model_->index(model_->editRow(), keptColumn_));
    });
    // Leaving the grid writes the row being edited; the focus moves on whatever the hook says.
    leaving_.validateOnLeave(this, [this] {
        commitRow();
        return true;
    });
}

DataGrid::~DataGrid()
{
    // An editor still open would commit into a grid half gone.
    discardEditor();
}

void DataGrid::setColumns(QList<GridColumn> columns)
{
    model_->setColumns(std::move(columns));
    applyColumnLayout();
}

void DataGrid::setQuery(db::Query&& query)
{
    setSource(std::make_unique<QuerySource>(std::move(query)));
}

void DataGrid::setSource(std::unique_ptr<GridSource> source)
{
    model_->setSource(std::move(source));
}

void DataGrid::keepColumnLayout()
{
    keptLayout_.clear();
    for (int col = 0; col < model_->columnCount(); ++col)
        keptLayout_.emplace_back(isColumnHidden(col), columnWidthTwips(col));
}

void DataGrid::restoreColumnLayout()
{
    // New rows of the same columns keep the widths and the shown columns the
    // grid had (loaded, dragged or switched by the screen).
    if (int(keptLayout_.size()) != model_->columnCount()) {
        applyColumnLayout();
        return;
    }
    givenWidths_.clear();
    for (int col = 0; col < int(keptLayout_.size()); ++col) {
        setColumnHidden(col, keptLayout_[std::size_t(col)].first);
        setColumnWidthTwips(col, keptLayout_[std::size_t(col)].second);
    }
}

void DataGrid::applyColumnLayout()
{
    givenWidths_.clear();
    for (int col = 0; col < model_->columnCount(); ++col) {
        const GridColumn* column = model_->column(col);
        if (!column)
            return;
        setColumnHidden(col, column->hidden);
        setColumnWidthTwips(col, column->widthTwips);
    }
}

int DataGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int DataGrid::currentColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

bool DataGrid::setCurrentCell(int row, int col)
{
    const QModelIndex target = model_->index(row, col);
    if (!target.isValid())
        return false;
    setCurrentIndex(target);
    return currentIndex() == target;
}

QVariant DataGrid::value(int col) const
{
    return model_->cellValue(currentRow(), col);
}

QString DataGrid::text(int col) const
{
    return cellText(value(col));
}

QVariant DataGrid::value(int row, int col) const
{
    return model_->cellValue(row, col);
}

bool DataGrid::setValue(int col, const QVariant& value)
{
    // Inside the commit of that very cell (an after-column-update handler)
    // the editor closes by itself once the commit is over.
    if (col == currentColumn() && !committingEditor_)
        finishEditing();
    return model_->setCellValue(currentRow(), col, value);
}

bool DataGrid::commitRow()
{
    return finishEditing() && model_->commitRow();
}

void DataGrid::cancelRowEdits()
{
    discardEditor();
    model_->cancelRowEdits();
}

bool DataGrid::deleteCurrentRow()
{
    discardEditor();
    return model_->deleteRow(currentRow());
}

void DataGrid::addKeyFilter(KeyFilter filter)
{
    keyFilters_.push_back(std::move(filter));
}

void DataGrid::setRowStyler(GridRowStyler styler)
{
    model_->setRowStyler(std::move(styler));
    viewport()->update();
}

GridRowStyle DataGrid::rowStyle(const QString& name) const
{
    const auto style = rowStyles_.find(name);
    return style == rowStyles_.end() ? GridRowStyle() : style->second;
}

void DataGrid::setColumnShown(int col, bool shown)
{
    if (isColumnHidden(col) != shown)
        return;
    const int twips = columnWidthTwips(col);
    setColumnHidden(col, !shown);
    setColumnWidthTwips(col, twips);
}

void DataGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // Widths given in twips follow the font the grid is drawn in.
    if (event->type() == QEvent::FontChange) {
        std::vector<int> twips;
        for (int col = 0; col < model_->columnCount(); ++col)
            twips.push_back(columnWidthTwips(col));
        for (int col = 0; col < int(twips.size()); ++col)
            setColumnWidthTwips(col, twips[std::size_t(col)]);
    }
}

void DataGrid::setColumnWidthTwips(int col, int twips)
{
    int pixels = std::max(DesignUnits(this).across(twips), horizontalHeader()->sectionSizeHint(col));
    if (showsCellsWhole(model_->column(col)) && model_->rowCount() > 0)
        pixels = std::max(pixels, sizeHintForColumn(col) + buttonRoom(model_->column(col), *this));
    // Qt gives a hidden column no width; the grid keeps the one it has for saving.
    givenWidths_[col] = {twips, pixels};
    setColumnWidth(col, pixels);
}

void DataGrid::widenForCells(int firstRow, int lastRow, int firstCol, int lastCol)
{
    for (int col = std::max(firstCol, 0); col <= lastCol; ++col) {
        // A width the user dragged is the user's.
        const auto given = givenWidths_.find(col);
        if (!showsCellsWhole(model_->column(col)) || isColumnHidden(col) || given == givenWidths_.end()
            || columnWidth(col) != given->second.second)
            continue;
        int widest = given->second.second;
        const int room = (showGrid() ? 1 : 0) + buttonRoom(model_->column(col), *this);
        for (int row = std::max(firstRow, 0); row <= lastRow; ++row)
            widest = std::max(widest, sizeHintForIndex(model_->index(row, col)).width() + room);
        if (widest > given->second.second) {
            given->second.second = widest;
            setColumnWidth(col, widest);
        }
    }
}

void DataGrid::setMinimumRows(int rows)
{
    minimumRows_ = rows;
    updateGeometry();
}

QSize DataGrid::minimumSizeHint() const
{
    QSize least = QTableView::minimumSizeHint();
    if (minimumRows_ > 0)
        least.setHeight(std::max(least.height(), 2 * frameWidth() + horizontalHeader()->sizeHint().height()
                                                      + minimumRows_ * verticalHeader()->defaultSectionSize()
                                                      + horizontalScrollBar()->sizeHint().height()));
    return least;
}

int DataGrid::columnWidthTwips(int col) const
{
    if (const auto given = givenWidths_.find(col);
        given != givenWidths_.end() && (isColumnHidden(col) || columnWidth(col) == given->second.second))
        return given->second.first;
    return DesignUnits(this).twipsAcross(columnWidth(col));
}

void DataGrid::loadColumnWidths(const QString& keyPath)
{
    const QList<int> widths = GridLayoutStore(keyPath).load(model_->columnCount());
    for (int col = 0; col < widths.size(); ++col)
        setColumnWidthTwips(col, widths[col]);
}

void DataGrid::saveColumnWidths(const QString& keyPath) const
{
    QList<int> widths;
    for (int col = 0; col < model_->columnCount(); ++col)
        widths.append(columnWidthTwips(col));
    GridLayoutStore(keyPath).save(widths);
}

GridNavigation DataGrid::navigation() const
{
    std::vector<bool> stops;
    for (int col = 0; col < model_->columnCount(); ++col) {
        const GridColumn* column = model_->column(col);
        stops.push_back(!isColumnHidden(col) && (!column || column->focusable));
    }
    return GridNavigation(model_->rowCount(), std::move(stops));
}

bool DataGrid::allowMove(const QModelIndex& to)
{
    if (to.isValid() && !navigation().isStop(to.column()))
        return false;
    if (!finishEditing())
        return false;
    if (model_->isDirty() && (!to.isValid() || to.row() != model_->editRow()))
        return model_->commitRow();
    return true;
}

QWidget* DataGrid::openEditor()
{
    // A reset or a removed row closes the editor without telling the grid.
    if (editor_ && state() != EditingState)
        editor_ = nullptr;
    return editor_;
}

void DataGrid::discardEditor()
{
    if (QWidget* editor = openEditor())
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

// Takes the open editor's text into the row; false when the
// before-column-update hook refused it.
bool DataGrid::finishEditing()
{
    QWidget* editor = openEditor();
    if (!editor)
        return true;
    editRefused_ = false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !editRefused_;
}

// Stores the new row being typed and puts the cursor on the next new row;
// a refused row keeps the cursor.
void DataGrid::addNewRowBelow(int col)
{
    if (model_->commitRow())
        setCurrentIndex(model_->index(model_->sourceRowCount(), col));
}

bool DataGrid::stepCell(bool forward)
{
    if (!finishEditing())
        return true;
    const QModelIndex current = currentIndex();
    const GridNavigation cells = navigation();
    if (!current.isValid()) {
        const auto first = cells.firstStop();
        if (model_->rowCount() == 0 || !first)
            return false;
        setCurrentIndex(model_->index(0, *first));
        return true;
    }
    if (const auto target = cells.next({current.row(), current.column()}, forward)) {
        setCurrentIndex(model_->index(target->row, target->col));
        return true;
    }
    if (forward && model_->isAddRow(current.row()) && model_->isDirty()) {
        addNewRowBelow(cells.firstStop().value_or(current.column()));
        return true;
    }
    return false;
}

void DataGrid::enterPressed()
{
    if (!stepCell(true))
        commitRow();
}

bool DataGrid::filtersKey(QKeyEvent* event)
{
    if (replayingKey_)
        return false;
    for (const KeyFilter& filter : keyFilters_) {
        if (filter(event))
            return true;
    }
    return false;
}

void DataGrid::pressCellButton(int col)
{
    finishEditing();
    emit buttonClicked(col);
}

bool DataGrid::event(QEvent* event)
{
    // A message shown while a cell is committed (a lookup's check) takes the
    // window's activation away while the grid moves on to the next cell; when
    // the window manager gives it back, the focus belongs to the cell the
    // user is typing in, not to the window's first control.
    if (event->type() == QEvent::WindowDeactivate) {
        const QWidget* focused = window()->focusWidget();
        focusedAtDeactivation_ = focused && (focused == this || isAncestorOf(focused));
    } else if (event->type() == QEvent::WindowActivate && std::exchange(focusedAtDeactivation_, false)) {
        const QWidget* focused = window()->focusWidget();
        const bool stillInside = focused && focused->isVisible() && (focused == this || isAncestorOf(focused));
        if (!stillInside) {
            if (QWidget* editor = openEditor())
                editor->setFocus(Qt::ActiveWindowFocusReason);
            else
                setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    return QTableView::event(event);
}

bool DataGrid::viewportEvent(QEvent* event)
{
    // Keys reach the viewport only on their way up from the cell editor.
    if (event->type() == QEvent::KeyPress)
        keyFromEditor_ = true;
    return QTableView::viewportEvent(event);
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // A key the open editor passed up has been through the filters already.
    const bool fromEditor = std::exchange(keyFromEditor_, false);
    // Keys typed while the first one was opening the editor were sent to the
    // grid; they are the editor's, as if it had had the focus already.
    if (QWidget* editor = openEditor(); editor && !fromEditor && !replayingKey_) {
        QCoreApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, event);
        return;
    }
    if (!fromEditor && filtersKey(event))
        return;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterPressed();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (plain) {
            const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
            event->setAccepted(stepCell(forward));
            return;
        }
        break;
    case Qt::Key_Down:
        // The text still in the cell's editor counts as typed into the new row.
        if (plain && model_->isAddRow(currentRow()) && finishEditing() && model_->isDirty()) {
            addNewRowBelow(currentColumn());
            return;
        }
        break;
    case Qt::Key_Escape:
        if (model_->isDirty()) {
            cancelRowEdits();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (event->modifiers() & Qt::ControlModifier) {
            deleteCurrentRow();
            return;
        }
        break;
    default:
        break;
    }
    replayingKey_ = true;
    QTableView::keyPressEvent(event);
    replayingKey_ = false;
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const GridNavigation cells = navigation();
    const GridCell from{current.row(), current.column()};
    std::optional<GridCell> target;
    switch (action) {
    case MoveNext:
    case MovePrevious:
        if (!current.isValid())
            return QTableView::moveCursor(action, modifiers);
        target = cells.next(from, action == MoveNext);
        return target ? model_->index(target->row, target->col) : QModelIndex();
    case MoveLeft:
    case MoveRight:
        target = wrapCellPointer_ ? cells.next(from, action == MoveRight) : cells.sideways(from, action == MoveRight);
        return target ? model_->index(target->row, target->col) : current;
    case MoveHome:
    case MoveEnd: {
        const bool home = action == MoveHome;
        const auto col = home ? cells.firstStop() : cells.lastStop();
        int row = current.row();
        if (modifiers & Qt::ControlModifier) {
            // The last row of a query result is the last one it has, not the last read so far.
            while (!home && model_->canFetchMore({}))
                model_->fetchMore({});
            row = home ? 0 : model_->rowCount() - 1;
        }
        return col ? model_->index(row, *col) : current;
    }
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    emit rowColChanged(previous.isValid() ? previous.row() : -1, previous.isValid() ? previous.column() : -1);
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A click on a cell the cursor could not move to must not open it.
    if (index != currentIndex())
        return false;
    return QTableView::edit(index, trigger, event);
}

void DataGrid::commitData(QWidget* editor)
{
    committingEditor_ = true;
    QTableView::commitData(editor);
    committingEditor_ = false;
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == editor_)
        editor_ = nullptr;
    const bool moveOn = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, moveOn ? QAbstractItemDelegate::NoHint : hint);
    if (moveOn && !editRefused_)
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

}  // namespace widgets
