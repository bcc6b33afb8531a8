#pragma once

#include "widgets/grid_column.h"
#include "widgets/grid_row_style.h"
#include "widgets/grid_source.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace widgets {

// The model of a DataGrid: the source's rows, the row being edited with its
// pending cells, and, when adding is allowed, an empty row at the end that
// becomes a new source row when it is committed.
//
// Edits of a row are held here until the row is committed; only then do
// they reach the source. A refused commit keeps the row and its edits.
class GridModel : public QAbstractTableModel, private GridSource::Observer {
    Q_OBJECT

public:
    // Gets the column, the cell's value before and after the edit; false refuses the edit.
    using BeforeColUpdate = std::function<bool(int col, const QVariant& oldValue, const QVariant& newValue)>;
    // False refuses: the row stays in editing.
    using BeforeAction = std::function<bool()>;

    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    // nullptr shows no rows. Pending edits are dropped.
    void setSource(std::unique_ptr<GridSource> source);

    // Without columns the grid shows the source's columns as plain text.
    void setColumns(QList<GridColumn> columns);
    const QList<GridColumn>& columns() const { return columns_; }
    const GridColumn* column(int col) const;
    // A column the screen opens to typing or shuts, as its document asks;
    // a shut one is skipped by the cell cursor too.
    void setColumnTyped(int col, bool typed);
    // The input mask of a column's cell editor from the next edit on.
    void setColumnMask(int col, const QString& mask);

    void setAllowAddNew(bool allow);
    void setAllowUpdate(bool allow) { allowUpdate_ = allow; }
    void setAllowDelete(bool allow) { allowDelete_ = allow; }

    void setBeforeColUpdate(BeforeColUpdate hook) { beforeColUpdate_ = std::move(hook); }
    void setBeforeUpdate(BeforeAction hook) { beforeUpdate_ = std::move(hook); }
    void setBeforeDelete(BeforeAction hook) { beforeDelete_ = std::move(hook); }
    // nullptr switches the row styles off.
    void setRowStyler(GridRowStyler styler) { rowStyler_ = std::move(styler); }

    int sourceRowCount() const;
    bool hasAddRow() const;
    bool isAddRow(int row) const { return hasAddRow() && row == sourceRowCount(); }
    bool isEditable(int row, int col) const;

    // What the cell shows: the pending edit, else the source's value.
    QVariant cellValue(int row, int col) const;
    // A user's edit: the before-column-update hook may refuse it. False also
    // when the cell cannot be edited or another row is being edited.
    bool editCell(int row, int col, const QVariant& value);
    // A value the screen puts into the row being edited (locked cells too);
    // no hooks run. False for a read-only source or when another row is
    // being edited.
    bool setCellValue(int row, int col, const QVariant& value);

    bool isDirty() const { return editRow_ >= 0; }
    int editRow() const { return editRow_; }
    // Writes the row being edited to the source after the before-update
    // hook allows it; true when nothing was pending.
    bool commitRow();
    void cancelRowEdits();
    // After the before-delete hook allows it. The add row cannot be deleted.
    bool deleteRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    void afterColUpdate(int col);
    void afterUpdate();
    void afterDelete();

private:
    void sourceAboutToReset() override;
    void sourceReset() override;
    void sourceReplaced() override;
    void sourceValueChanged(int row, int col) override;

    bool inRange(int row, int col) const;
    void storeEdit(int row, int col, const QVariant& value);
    void clearEdits();
    void rowChanged(int row);
    QString displayText(int col, const QVariant& value) const;
    GridRowStyle rowStyle(int row) const;

    std::unique_ptr<GridSource> source_;
    QList<GridColumn> columns_;
    bool allowAddNew_ = false;
    bool allowUpdate_ = true;
    bool allowDelete_ = false;
    BeforeColUpdate beforeColUpdate_;
    BeforeAction beforeUpdate_;
    BeforeAction beforeDelete_;
    GridRowStyler rowStyler_;
    int editRow_ = -1;
    bool editingAddRow_ = false;  // kept over a reset
    std::vector<std::optional<QVariant>> edits_;
    bool committing_ = false;
};

}  // namespace widgets
