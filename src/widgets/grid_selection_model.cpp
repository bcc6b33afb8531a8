/*
 * Ties the selection to the current cell: setCurrentIndex opens the way with moving_, and both
 * select overloads do nothing while it is false.
 */
#include "widgets/grid_selection_model.h"

namespace widgets {

GridSelectionModel::GridSelectionModel(QAbstractItemModel* model, Guard guard, QObject* parent)
    : QItemSelectionModel(model, parent), guard_(std::move(guard))
{
}

void GridSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags)
{
    if (index == currentIndex() || (guard_ && !guard_(index)))
        return;
    // A slot reacting to the move may move the cursor again; only the outermost call clears the
    // flag, so the inner one cannot shut off selection early.
    const bool outer = !moving_;
    moving_ = true;
    // The caller's flags are ignored, and an invalid index clears the selection.
    QItemSelectionModel::setCurrentIndex(index, index.isValid() ? ClearAndSelect : Clear);
    if (outer)
        moving_ = false;
}

// The view's own selection requests (clicks, drags, Shift+arrows) are
// ignored: only moving the cursor selects.
void GridSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    if (moving_)
        QItemSelectionModel::select(index, command);
}

void GridSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    if (moving_)
        QItemSelectionModel::select(selection, command);
}

}  // namespace widgets
