/*
 * Moves the focus out of a text box on Enter or a plain arrow, and lets "+" open the calculator
 * over a one-line box and take back the pasted display.
 */
#include "addon/text_box_keys.h"

#include "addon/calculator_window.h"
#include "addon/focus_chain.h"
#include "addon/key_rules.h"
#include "addon/numeric_text.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace addon {

TextBoxKeys::TextBoxKeys(QWidget* box, QObject* parent)
    : FieldKeys(box, QStringLiteral("txtBox_KeyDown"), QStringLiteral("MyTextBox"), parent)
{
}

void TextBoxKeys::focusedIn()
{
    selectAllSoon(field());
}

bool TextBoxKeys::keyPressed(QKeyEvent& event)
{
    if (isPlainArrow(event, Qt::Key_Down) || isEnter(event))
        return moveFocus(field(), true) || isEnter(event);
    if (isPlainArrow(event, Qt::Key_Up))
        return moveFocus(field(), false);
    if (event.text() == u"+")
        return openCalculator();
    return false;
}

// False lets the "+" be typed as usual.
bool TextBoxKeys::openCalculator()
{
    // The cast gives null for a multi-line box, so "+" is typed there as usual.
    QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(field());
    if (!box || !(box->alignment() & Qt::AlignRight) || box->isReadOnly() || !box->isEnabled())
        return false;
    // Trimming changes only this copy; the calculator gets the box's own text.
    QString text = box->text();
    if (!isNumericText(text))
        return false;
    // The callback checks box again because the box may be destroyed while the window is open.
    CalculatorWindow::instance().openFor(box->text(), [box](const QString& display) {
        if (box)
            box->setText(display);
    });
    // The field the calculator was opened over has the focus again.
    if (box) {
        box->activateWindow();
        box->setFocus();
    }
    return true;
}

}  // namespace addon
