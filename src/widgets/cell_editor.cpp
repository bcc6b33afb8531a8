/*
 * A frameless line edit that can carry a square button at its right end and passes the button's
 * clicks on as buttonClicked.
 */
#include "widgets/cell_editor.h"

#include <QToolButton>

namespace widgets {

CellEditor::CellEditor(bool withButton, QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    if (!withButton)
        return;
    button_ = new QToolButton(this);
    button_->setText(QStringLiteral("..."));
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    connect(button_, &QToolButton::clicked, this, &CellEditor::buttonClicked);
}

QString CellEditor::cellText() const
{
    // With a mask set, text() would leave out the blanks.
    return inputMask().isEmpty() ? text() : displayText();
}

void CellEditor::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    if (!button_)
        return;
    const int side = height();
    button_->setGeometry(width() - side, 0, side, side);
    // The right margin equals the button's width, so typed text does not run beneath it.
    setTextMargins(0, 0, side, 0);
}

}  // namespace widgets
