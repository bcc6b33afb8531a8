#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace widgets {

// Lets a field refuse to give up the focus while its value is wrong. The
// check runs when the focus is about to move from the field to another
// control of the same window that causes validation (every control does
// unless marked otherwise). A refused move puts the focus back in the field;
// when the move was a click or a button's shortcut key, the control does not
// get that click, so a button does not fire.
//
// A click elsewhere in the window that moves no focus (a button that takes
// none, as a lookup's "...", or a control the field's value still keeps
// disabled) leaves the field as a click on another control does: the field
// is checked first, a refusal keeps the click from its target, and a pass
// lets the click act, on a control the check enabled too. The field's own
// button, the one placed beside it alone, opens its lookup unchecked.
//
// No check runs when the focus goes to a control that does not cause
// validation (a Close or Cancel button), when the window closes, or when
// another window is activated. A field left for a control that does not cause
// validation is checked when the focus moves on from there to one that does.
class FieldValidator : public QObject {
    Q_OBJECT

public:
    explicit FieldValidator(QObject* parent = nullptr);
    ~FieldValidator() override;

    // check gives false to keep the focus in the field (showing its own
    // message first when it has one). The field may be a composite widget:
    // moves between its children are not checked.
    void validateOnLeave(QWidget* field, std::function<bool()> check);

    // A widget marked false, and whatever lies inside it, does not cause
    // validation when it takes the focus.
    static void setCausesValidation(QWidget* widget, bool causes);
    static bool causesValidation(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QPointer<QWidget> widget;
        std::function<bool()> check;
    };

    void focusMoved(QWidget* old, QWidget* now);
    const Field* fieldContaining(const QWidget* widget) const;
    bool swallowsMouse(QObject* watched, QEvent* event);
    bool refusesShortcut(QObject* watched, QEvent* event);
    bool refusesClickThatKeepsFocus(QObject* watched, QEvent* event);
    const Field* buttonsField(const QWidget* button) const;

    std::vector<Field> fields_;
    QPointer<QWidget> pending_;
    QPointer<QWidget> refusedClickTarget_;
    QPointer<QObject> swallowedPressReceiver_;
    Qt::FocusReason lastFocusReason_ = Qt::OtherFocusReason;
    // Shared by every validator: while one checks a field or puts the focus
    // back, the moves it causes are no one else's to check.
    static inline bool checking_ = false;
};

}  // namespace widgets
