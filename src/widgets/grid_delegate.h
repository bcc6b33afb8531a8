#pragma once

#include <QStyledItemDelegate>

namespace widgets {

class DataGrid;
struct GridColumn;

// Draws and edits the cells of a DataGrid by column kind: text editors
// (with an input mask or a lookup button), drop-down lists, centred check
// boxes toggled on the current cell, the lookup button of the current cell.
// Keys typed into an editor pass the grid's key filters first.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GridDelegate(DataGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the lookup button of a cell is drawn.
    static QRect buttonRect(const QRect& cell);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    const GridColumn* columnOf(const QModelIndex& index) const;
    bool isCurrent(const QModelIndex& index) const;
    void paintCheckBox(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintButton(QPainter* painter, const QStyleOptionViewItem& option) const;
    bool toggle(QAbstractItemModel* model, const QModelIndex& index);

    DataGrid* grid_;
};

}  // namespace widgets
