#include "widgets/field_validator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>

namespace widgets {

namespace {

constexpr const char* kCausesValidation = "causesValidation";

bool contains(const QWidget* outer, const QWidget* inner)
{
    return outer == inner || outer->isAncestorOf(inner);
}

}  // namespace

FieldValidator::FieldValidator(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FieldValidator::focusMoved);
}

FieldValidator::~FieldValidator()
{
    qApp->removeEventFilter(this);
}

void FieldValidator::validateOnLeave(QWidget* field, std::function<bool()> check)
{
    fields_.push_back(Field{field, std::move(check)});
}

void FieldValidator::setCausesValidation(QWidget* widget, bool causes)
{
    widget->setProperty(kCausesValidation, causes);
}

bool FieldValidator::causesValidation(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant marked = w->property(kCausesValidation);
        if (marked.isValid() && !marked.toBool())
            return false;
    }
    return true;
}

const FieldValidator::Field* FieldValidator::fieldContaining(const QWidget* widget) const
{
    for (const Field& field : fields_) {
        if (field.widget && contains(field.widget, widget))
            return &field;
    }
    return nullptr;
}

void FieldValidator::focusMoved(QWidget* old, QWidget* now)
{
    // A slot called after another one already moved the focus again sees a
    // move that is over.
    if (checking_ || !old || !now || QApplication::focusWidget() != now)
        return;
    if (old->window() != now->window())
        return;

    const Field* source = fieldContaining(old);
    if (!source && pending_ && !causesValidation(old))
        source = fieldContaining(pending_);
    if (!source)
        return;
    QPointer<QWidget> field = source->widget;
    if (contains(field, now)) {
        pending_ = nullptr;
        return;
    }
    if (!causesValidation(now)) {
        pending_ = field;
        return;
    }
    pending_ = nullptr;

    const Qt::FocusReason reason = lastFocusReason_;
    QPointer<QWidget> target = now;
    checking_ = true;
    const bool accepted = source->check();
    if (!accepted && field) {
        field->setFocus(Qt::OtherFocusReason);
        if (reason == Qt::MouseFocusReason)
            refusedClickTarget_ = target;
    }
    checking_ = false;
}

bool FieldValidator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        lastFocusReason_ = static_cast<QFocusEvent*>(event)->reason();
    return swallowsMouse(watched, event) || refusesShortcut(watched, event) || refusesClickThatKeepsFocus(watched, event)
           || QObject::eventFilter(watched, event);
}

// The field a button belongs to: the only checked field in the smallest
// place around the button that holds one; none when that place holds more.
const FieldValidator::Field* FieldValidator::buttonsField(const QWidget* button) const
{
    for (const QWidget* place = button->parentWidget(); place; place = place->isWindow() ? nullptr : place->parentWidget()) {
        const Field* found = nullptr;
        for (const Field& field : fields_) {
            if (!field.widget || !place->isAncestorOf(field.widget))
                continue;
            if (found)
                return nullptr;
            found = &field;
        }
        if (found)
            return found;
    }
    return nullptr;
}

// A click that moves no focus (on a button that takes none, a label, a
// control still disabled by what the field holds) would leave the field
// unchecked while the click acts on what it holds. Qt has given the focus
// before filters see the press, so a press the focus stayed through is one.
// Once the field passes, the click goes where it would have gone had the
// field been left already (a control its value enabled takes it).
bool FieldValidator::refusesClickThatKeepsFocus(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || checking_ || !event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    // Once a press, at the widget clicked, not again as it travels up.
    if (QApplication::widgetAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()) != target)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != target->window() || !causesValidation(target))
        return false;
    const Field* source = fieldContaining(focus);
    if (!source || contains(source->widget, target) || buttonsField(target) == source)
        return false;
    QPointer<QWidget> field = source->widget;
    checking_ = true;
    const bool accepted = source->check();
    if (!accepted && field)
        field->setFocus(Qt::OtherFocusReason);
    if (accepted) {
        for (QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
                w->setFocus(Qt::MouseFocusReason);
                break;
            }
        }
    }
    checking_ = false;
    if (accepted)
        return false;
    swallowedPressReceiver_ = watched;
    return true;
}

// A push button fired by its shortcut (Alt+S) takes no focus in Qt, so no
// field would be checked and a grid row would stay unwritten. The focus
// moves to the button first, as a click would move it; a refused move
// keeps the button from firing.
bool FieldValidator::refusesShortcut(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Shortcut)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    QWidget* focus = QApplication::focusWidget();
    if (!button || !button->isEnabled() || !(button->focusPolicy() & Qt::TabFocus) || !focus || focus == button
        || focus->window() != button->window())
        return false;
    button->setFocus(Qt::ShortcutFocusReason);
    return QApplication::focusWidget() != button;
}

// The focus moves on a mouse press before the press reaches the widget; when
// that move was refused, the press (and its release) must not arrive either.
bool FieldValidator::swallowsMouse(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!watched->isWidgetType())
            return false;
        swallowedPressReceiver_ = nullptr;
        QWidget* target = refusedClickTarget_;
        refusedClickTarget_ = nullptr;
        if (target && contains(target, static_cast<QWidget*>(watched))) {
            swallowedPressReceiver_ = watched;
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (swallowedPressReceiver_ && watched == swallowedPressReceiver_) {
            swallowedPressReceiver_ = nullptr;
            return true;
        }
        return false;
    default:
        return false;
    }
}

}  // namespace widgets
