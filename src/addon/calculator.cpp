/*
 * Opens the one shared calculator window on the owner's text and writes a pasted display back,
 * provided the owner still exists then.
 */
#include "addon/calculator.h"

#include "addon/calculator_window.h"

#include <QVariant>

namespace addon {

void Calculator::show()
{
    QPointer<QObject> owner = owner_;
    const QString text = owner ? owner->property("text").toString() : QString();
    CalculatorWindow::instance().openFor(text, [owner](const QString& display) {
        if (owner && owner->property("text").isValid())
            owner->setProperty("text", display);
    });
}

}  // namespace addon
