#include "widgets/cls_tb.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace widgets {

namespace {

// Focus that leaves with a window switch or a pop-up menu comes back to the
// same place; the box is not entered anew.
bool isWindowSwitch(const QEvent* event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

ClsTB::ClsTB(QObject* parent) : QObject(parent) {}

void ClsTB::attach(QLineEdit* box)
{
    detach();
    box_ = box;
    if (box_)
        box_->installEventFilter(this);
}

void ClsTB::detach()
{
    if (box_)
        box_->removeEventFilter(this);
    box_ = nullptr;
    clicked_ = false;
    focusedByPress_ = false;
}

bool ClsTB::acceptsCharacter(QChar c)
{
    return c == u'\b' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

bool ClsTB::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != box_)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (isWindowSwitch(event))
            break;
        // Qt gives the focus before it delivers the press that caused it;
        // the press decides whether this entry was a click.
        focusedByPress_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        if (!focusedByPress_ && !clicked_)
            box_->selectAll();
        break;
    case QEvent::FocusOut:
        if (!isWindowSwitch(event))
            clicked_ = false;
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            clicked_ = true;
        else if (focusedByPress_ && !clicked_)
            box_->selectAll();
        focusedByPress_ = false;
        break;
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent*>(event));
    default:
        break;
    }
    return false;
}

bool ClsTB::keyPressed(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QCoreApplication::postEvent(box_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        return true;
    }
    // Shortcuts (Ctrl+C, Ctrl+V ...) and keys that type nothing pass.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString typed = event->text();
    if (typed.isEmpty() || event->key() == Qt::Key_Backspace)
        return false;
    const QChar c = typed.front();
    if (!c.isPrint())
        return false;
    return !acceptsCharacter(c);
}

}  // namespace widgets
