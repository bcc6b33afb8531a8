/*
 * Holds the key tests and focus helpers that the field and grid handlers share. The tests look
 * only at the event. selectAllSoon() leaves its work to the event loop, and focusedPart() asks the
 * application where the focus is.
 */
#include "addon/key_rules.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace addon {

namespace {

// The keypad modifier is left out, so arrows on the numeric keypad count as plain too.
constexpr Qt::KeyboardModifiers kHeldKeys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

}  // namespace

bool isPlainArrow(const QKeyEvent& event, int key)
{
    return event.key() == key && (event.modifiers() & kHeldKeys) == Qt::NoModifier;
}

bool isEnter(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

void selectAllSoon(QWidget* field)
{
    QPointer<QWidget> guarded = field;
    // With the field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, field, [guarded] {
        if (auto* line = qobject_cast<QLineEdit*>(guarded.data()))
            line->selectAll();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(guarded.data()))
            plain->selectAll();
        else if (auto* rich = qobject_cast<QTextEdit*>(guarded.data()))
            rich->selectAll();
    });
}

QWidget* focusedPart(QWidget* field)
{
    // The field must not be null: isAncestorOf() is called on it whenever another widget has the
    // focus.
    QWidget* focused = QApplication::focusWidget();
    return focused && (focused == field || field->isAncestorOf(focused)) ? focused : field;
}

void reportKeyFailure(const core::Error& error, const QString& procedure, const QString& object)
{
    platform::Prompts::message(core::errorMessage(error, procedure, core::ObjectKind::ClassModule, object),
                               QStringLiteral("Error"), platform::MessageIcon::Critical);
}

}  // namespace addon
