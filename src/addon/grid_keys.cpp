/*
 * Opens the calculator when "+" is typed in a suitable grid cell and writes the pasted result
 * back. The key reaches keyTyped() through a filter registered with the grid. openCalculator()
 * then checks the column and its text, waits for the modal window and stores the value.
 */
#include "addon/grid_keys.h"

#include "addon/calculator_window.h"
#include "addon/key_rules.h"
#include "addon/numeric_text.h"
#include "core/decimal.h"
#include "core/error.h"
#include "widgets/cell_value.h"
#include "widgets/data_grid.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace addon {

GridKeys::GridKeys(widgets::DataGrid* grid, QObject* parent) : QObject(parent), grid_(grid)
{
    // The grid keeps the filter; it does nothing once this object is gone.
    QPointer<GridKeys> self = this;
    grid->addKeyFilter([self](QKeyEvent* event) { return self && event && self->keyTyped(*event); });
}

bool GridKeys::keyTyped(QKeyEvent& event)
{
    if (!grid_ || event.type() != QEvent::KeyPress || event.text() != u"+")
        return false;
    try {
        return openCalculator();
    } catch (const core::Error& error) {
        reportKeyFailure(error, QStringLiteral("tdb_KeyPress"), QStringLiteral("myTDBGrid"));
        return true;
    }
}

// False lets the "+" be typed as usual.
bool GridKeys::openCalculator()
{
    const int column = grid_->currentColumn();
    const widgets::GridColumn* described = column < 0 ? nullptr : grid_->gridColumn(column);
    if (!described || !(described->effectiveAlignment() & Qt::AlignRight))
        return false;
    // A cell being edited shows its typed text, not yet the row's value.
    QLineEdit* editor = qobject_cast<QLineEdit*>(focusedPart(grid_));
    // isNumericText() trims this copy, so the later comparison uses trimmed text: a cell " 12 "
    // pasted back as "12" is not written.
    QString text = editor ? editor->text() : grid_->text(column);
    if (!isNumericText(text))
        return false;
    std::optional<QString> pasted;
    CalculatorWindow::instance().openFor(text, [&pasted](const QString& display) { pasted = display; });
    // The grid may have been destroyed while the modal window was open.
    if (!grid_)
        return true;
    grid_->activateWindow();
    grid_->setFocus();
    if (!pasted || *pasted == text)
        return true;
    // An open editor gets the display as text; without one, a display that parses is stored as a
    // decimal cell.
    if (editor)
        editor->setText(*pasted);
    else if (const auto number = core::Decimal::parse(*pasted))
        grid_->setValue(column, widgets::decimalCell(*number));
    else
        grid_->setValue(column, *pasted);
    grid_->commitRow();
    return true;
}

}  // namespace addon
