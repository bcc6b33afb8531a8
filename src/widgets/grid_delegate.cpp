/*
 * Edits and paints the cells of a DataGrid. An edit runs from createEditor(), which picks a combo
 * box or a line editor by column kind, through setEditorData() to setModelData(), which stores the
 * value and reports the outcome to the grid. Check boxes are flipped in place by editorEvent(). A
 * lookup button can be part of the line editor or painted into the current cell, and both lead to
 * the grid's pressCellButton().
 */
#include "widgets/grid_delegate.h"

#include "widgets/cell_editor.h"
#include "widgets/cell_value.h"
#include "widgets/data_grid.h"
#include "widgets/grid_column.h"
#include "widgets/grid_model.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace widgets {

namespace {

// Gives the value a numeric cell stores. Blank input becomes an empty string, neither zero nor an
// invalid QVariant, so code reading the cell has to expect text as well as decimals.
QVariant numericCell(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QString();
    // Text that is not a number stays as typed, for the screen to judge.
    if (const auto number = core::Decimal::parse(text))
        return decimalCell(*number);
    return text;
}

}  // namespace

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

// May give null; the callers then treat the cell as plain text without a button.
const GridColumn* GridDelegate::columnOf(const QModelIndex& index) const
{
    return grid_->gridColumn(index.column());
}

bool GridDelegate::isCurrent(const QModelIndex& index) const
{
    return index == grid_->currentIndex();
}

// Used for both painting and hit testing, so the two agree. The button is as wide as the cell is
// high but takes at most half the width: a 100x20 cell gets 20 pixels, a 30x20 cell 15. The +1 is
// there because QRect::right() is the last pixel inside the rectangle.
QRect GridDelegate::buttonRect(const QRect& cell)
{
    const int side = std::min(cell.height(), cell.width() / 2);
    return QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    const GridColumn* column = columnOf(index);
    const int col = index.column();
    if (column && column->kind == ColumnKind::DropDown) {
        auto* list = new QComboBox(parent);
        list->addItems(column->items);
        grid_->editorOpened(list);
        return list;
    }
    auto* editor = new CellEditor(column && column->button, parent);
    if (column) {
        editor->setAlignment(column->effectiveAlignment());
        if (!column->inputMask.isEmpty())
            editor->setInputMask(column->inputMask);
        if (column->maxLength > 0)
            editor->setMaxLength(column->maxLength);
    }
    // The editor outlives this call and its index, so the column number is captured by value.
    // textEdited comes from the user's typing only, so the setText() in setEditorData() does not
    // count as an edit.
    connect(editor, &QLineEdit::textEdited, grid_, [grid = grid_, col] { emit grid->cellEdited(col); });
    connect(editor, &CellEditor::buttonClicked, grid_, [grid = grid_, col] { grid->pressCellButton(col); });
    grid_->editorOpened(editor);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = cellText(index.data(Qt::EditRole));
    // A value that is not among the items gives index -1, and the list opens with nothing chosen.
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentIndex(list->findText(text));
    else if (auto* line = qobject_cast<CellEditor*>(editor))
        line->setText(text);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QVariant value;
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        value = list->currentText();
    } else if (auto* line = qobject_cast<CellEditor*>(editor)) {
        const GridColumn* column = columnOf(index);
        const QString text = line->cellText();
        value = column && column->kind == ColumnKind::Numeric ? numericCell(text) : QVariant(text);
    }
    // The grid is told the model's answer in either case, so a refused value reaches it as false.
    grid_->editCommitted(model->setData(index, value, Qt::EditRole));
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumn* column = columnOf(index);
    if (column && column->kind == ColumnKind::CheckBox) {
        paintCheckBox(painter, option, index);
        return;
    }
    // The button is painted after the text because it covers the right end of the same cell.
    QStyledItemDelegate::paint(painter, option, index);
    if (column && column->button && isCurrent(index))
        paintButton(painter, option);
}

void GridDelegate::paintCheckBox(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The item is still drawn for its background and selection, but without text, which would
    // otherwise show beside the box.
    cell.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    QStyleOptionButton box;
    // Only the indicator's size is wanted from the style; the next line replaces its position with
    // the centre of the cell.
    box.rect = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, cell.widget);
    box.rect.moveCenter(option.rect.center());
    box.state = QStyle::State_Enabled;
    box.state |= cellFlag(index.data(Qt::EditRole)) ? QStyle::State_On : QStyle::State_Off;
    if (!grid_->gridModel()->isEditable(index.row(), index.column()))
        box.state &= ~QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, cell.widget);
}

void GridDelegate::paintButton(QPainter* painter, const QStyleOptionViewItem& option) const
{
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

// Gives true even when the model refuses the value: the event is used up, and the grid learns of
// the refusal through editCommitted().
bool GridDelegate::toggle(QAbstractItemModel* model, const QModelIndex& index)
{
    grid_->editCommitted(model->setData(index, !cellFlag(index.data(Qt::EditRole)), Qt::EditRole));
    return true;
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    const GridColumn* column = columnOf(index);
    if (!column || !isCurrent(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    const bool checkBox = column->kind == ColumnKind::CheckBox;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool onButton = column->button && buttonRect(option.rect).contains(mouse->position().toPoint());
        if (!checkBox && !onButton)
            break;
        // Only a left release acts. Presses, double clicks and other mouse buttons on the box or
        // button are consumed without effect, so the base class does not handle them. Editability
        // is asked just for the flip; a button press goes to the grid either way.
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            if (onButton)
                grid_->pressCellButton(index.column());
            else if (grid_->gridModel()->isEditable(index.row(), index.column()))
                toggle(model, index);
        }
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Space on a check box that may not be edited is consumed as well, instead of going on to
        // the base class.
        if (checkBox && (key == Qt::Key_Space || key == Qt::Key_Select))
            return grid_->gridModel()->isEditable(index.row(), index.column()) ? toggle(model, index) : true;
        break;
    }
    default:
        break;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool GridDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The grid gets the first say on each key typed in an editor, before Enter is looked at.
        if (grid_->filtersKey(key))
            return true;
        // Enter must stop here: the base delegate would commit and close the editor by its own
        // rules instead of leaving the next step to the grid.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            grid_->enterPressed();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace widgets
