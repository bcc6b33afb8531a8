#include "addon/focus_chain.h"

#include <QWidget>

namespace addon {

namespace {

QWidget* deepestFocusProxy(QWidget* widget)
{
    QWidget* proxy = widget->focusProxy();
    while (proxy && proxy->focusProxy())
        proxy = proxy->focusProxy();
    return proxy;
}

// The rule Qt's own Tab handling applies: a control that takes Tab focus
// (through its focus proxy, if any), is shown and enabled, and is not the
// inner part of a compound control being left in the same direction.
bool takesTabFocus(QWidget* candidate, QWidget* current, QWidget* window, bool forward)
{
    QWidget* proxy = deepestFocusProxy(candidate);
    QWidget* target = proxy ? proxy : candidate;
    if (!target->isEnabled() || (target->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
        return false;
    const bool compound = proxy && (forward ? proxy->isAncestorOf(candidate) : candidate->isAncestorOf(proxy));
    return !compound && candidate->window() == window && candidate->isVisibleTo(window) && candidate->isEnabled()
           && proxy != current;
}

}  // namespace

bool moveFocus(QWidget* from, bool forward)
{
    if (!from)
        return false;
    QWidget* window = from->window();
    QWidget* chosen = nullptr;
    for (QWidget* candidate = from->nextInFocusChain(); candidate && candidate != from;
         candidate = candidate->nextInFocusChain()) {
        if (!takesTabFocus(candidate, from, window, forward))
            continue;
        chosen = candidate;
        if (forward)
            break;
    }
    if (!chosen)
        return false;
    chosen->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace addon
