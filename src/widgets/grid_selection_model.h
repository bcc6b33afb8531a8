#pragma once

#include <QItemSelectionModel>

#include <functional>

namespace widgets {

// The cell cursor of a DataGrid. Every move of the current cell, by mouse,
// key or program, asks the guard first, so a row whose update is refused
// keeps the cursor. The selection is always the current cell alone.
class GridSelectionModel : public QItemSelectionModel {
    Q_OBJECT

public:
    // Gets the cell the cursor would move to; false keeps it where it is.
    using Guard = std::function<bool(const QModelIndex& to)>;

    GridSelectionModel(QAbstractItemModel* model, Guard guard, QObject* parent = nullptr);

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

private:
    Guard guard_;
    bool moving_ = false;
};

}  // namespace widgets
