#pragma once

#include "widgets/field_validator.h"
#include "widgets/grid_column.h"
#include "widgets/grid_model.h"

#include <QPointer>
#include <QTableView>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Query;
}

namespace widgets {

class GridDelegate;
class GridNavigation;
class GridSource;

// The suite's data grid. It shows a query result (read only, rows read as
// the user scrolls) or a ClsGrid value array (document lines: ClsGrid::attach).
//
// Row editing: the cells the user changes in a row are held until the row
// is left or committed. Before a row is written the before-update hook may
// refuse; the row then stays current and keeps its edits. Enter and Tab move
// to the next cell and on to the next row; Ctrl+Delete deletes the current
// row; Escape drops the row's pending edits. When the focus leaves the grid
// for another control of the window that causes validation, the row being
// edited is committed (the focus moves on whatever the hook says).
class DataGrid : public QTableView {
    Q_OBJECT

public:
    // True swallows the key. Filters run in the order added, on keys typed
    // into the grid and into its cell editors.
    using KeyFilter = std::function<bool(QKeyEvent* event)>;

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setColumns(QList<GridColumn> columns);
    const GridColumn* gridColumn(int col) const { return model_->column(col); }
    // Read-only rows of an executed query.
    void setQuery(db::Query&& query);
    // nullptr shows no rows; ClsGrid::attach sets its own source.
    void setSource(std::unique_ptr<GridSource> source);
    GridModel* gridModel() const { return model_; }

    void setAllowAddNew(bool allow) { model_->setAllowAddNew(allow); }
    void setAllowUpdate(bool allow) { model_->setAllowUpdate(allow); }
    void setAllowDelete(bool allow) { model_->setAllowDelete(allow); }

    // The current cell; -1 when there is none.
    int currentRow() const;
    int currentColumn() const;
    // False when the move is refused (the row being left cannot be written).
    bool setCurrentCell(int row, int col);
    bool isAddRow(int row) const { return model_->isAddRow(row); }

    // Cells of the current row as the user sees them, pending edits included.
    QVariant value(int col) const;
    QString text(int col) const;
    QVariant value(int row, int col) const;
    // Puts a value into the current row's pending edits (locked cells too),
    // as a screen fills title and amount cells; runs no hooks.
    bool setValue(int col, const QVariant& value);

    bool isRowDirty() const { return model_->isDirty(); }
    // Writes the row being edited now (the grid's update).
    bool commitRow();
    void cancelRowEdits();
    bool deleteCurrentRow();

    void setBeforeColUpdate(GridModel::BeforeColUpdate hook) { model_->setBeforeColUpdate(std::move(hook)); }
    void setBeforeUpdate(GridModel::BeforeAction hook) { model_->setBeforeUpdate(std::move(hook)); }
    void setBeforeDelete(GridModel::BeforeAction hook) { model_->setBeforeDelete(std::move(hook)); }
    void addKeyFilter(KeyFilter filter);
    // Row colours asked of the screen as rows are painted; nullptr switches them off.
    void setRowStyler(GridRowStyler styler);
    // Named row styles a styler answers with; "Normal" and unknown names are the grid's own look.
    void addRowStyle(const QString& name, GridRowStyle style) { rowStyles_[name] = style; }
    GridRowStyle rowStyle(const QString& name) const;
    // Left and Right go on from the end of a row to the next one.
    void setWrapCellPointer(bool wrap) { wrapCellPointer_ = wrap; }

    void setColumnTyped(int col, bool typed) { model_->setColumnTyped(col, typed); }
    void setColumnMask(int col, const QString& mask) { model_->setColumnMask(col, mask); }
    // Shows or hides a column after set-up; its width is kept for saving.
    void setColumnShown(int col, bool shown);

    // A column is never set narrower than its heading, nor a locked, number,
    // masked or length-capped column than the cells of the rows in view, nor
    // than a cell of such a column typed or changed later (rows arriving only
    // ever widen it); the width in twips it was given is what it reports
    // until the user drags it.
    void setColumnWidthTwips(int col, int twips);
    int columnWidthTwips(int col) const;
    // The grid is never made shorter than its heading and this many rows.
    void setMinimumRows(int rows);
    QSize minimumSizeHint() const override;

    // Per-user widths under a key of GridLayoutStore; 1000 twips where none is stored.
    void loadColumnWidths(const QString& keyPath);
    void saveColumnWidths(const QString& keyPath) const;

    using QTableView::edit;

signals:
    // The text in a cell's editor changed as the user typed.
    void cellEdited(int col);
    // A cell's new value was taken into the row.
    void afterColUpdate(int col);
    // A row was written (changed or added).
    void afterUpdate();
    void afterDelete();
    // The lookup button of the current cell was pressed.
    void buttonClicked(int col);
    // The cell cursor moved; gives the cell it left (-1 when none).
    void rowColChanged(int lastRow, int lastCol);
    // A click on a column's heading asks for the rows in its order: ascending,
    // descending with Shift held. Sorting is the owner of the rows' work.
    void sortRequested(int col, Qt::SortOrder order);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridDelegate;

    // Calls from the delegate.
    void editorOpened(QWidget* editor) { editor_ = editor; }
    void editCommitted(bool accepted) { editRefused_ = !accepted; }
    bool filtersKey(QKeyEvent* event);
    void pressCellButton(int col);
    void enterPressed();

    bool allowMove(const QModelIndex& to);
    QWidget* openEditor();
    void discardEditor();
    bool finishEditing();
    // Tab or Enter: false past the last cell.
    bool stepCell(bool forward);
    void addNewRowBelow(int col);
    GridNavigation navigation() const;
    void applyColumnLayout();
    // Widens the columns whose cells are read whole, as far as these cells need.
    void widenForCells(int firstRow, int lastRow, int firstCol, int lastCol);
    void keepColumnLayout();
    void restoreColumnLayout();

    GridModel* model_;
    GridDelegate* delegate_;
    FieldValidator leaving_;
    QPointer<QWidget> editor_;
    std::vector<KeyFilter> keyFilters_;
    // The twips each column was given and the pixels that made.
    std::map<int, std::pair<int, int>> givenWidths_;
    // Hidden or not, and the width in twips, of each column over a reset.
    std::vector<std::pair<bool, int>> keptLayout_;
    int keptColumn_ = 0;  // the current column over a reset
    std::map<QString, GridRowStyle> rowStyles_;
    bool replayingKey_ = false;
    // The key the grid is given next comes up from its cell editor.
    bool keyFromEditor_ = false;
    bool editRefused_ = false;
    bool wrapCellPointer_ = false;
    bool committingEditor_ = false;
    // The grid had the focus when its window was last deactivated.
    bool focusedAtDeactivation_ = false;
    int minimumRows_ = 0;
};

}  // namespace widgets
