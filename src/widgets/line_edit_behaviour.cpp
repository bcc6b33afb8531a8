/*
 * Adds input habits to existing widgets without subclassing them: a signal handler for capitals, a
 * validator for letters, and event filters for focus and clicks. Each filter is a child of the
 * widget it watches and so lives as long as that widget. The filters return false, which lets the
 * widget go on to handle the event itself.
 */
#include "widgets/line_edit_behaviour.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace widgets {

namespace {

class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                // After the focus change, so a mouse click cannot undo it.
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        return false;
    }
};

class FocusOnClick : public QObject {
public:
    FocusOnClick(QObject* parent, QWidget* target) : QObject(parent), target_(target) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && target_)
            target_->setFocus(Qt::MouseFocusReason);
        return false;
    }

private:
    QWidget* target_;
};

class FocusLeave : public QObject {
public:
    FocusLeave(QObject* parent, std::function<void()> left) : QObject(parent), left_(std::move(left)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is tested first, because only then is the cast to QFocusEvent valid.
        if (event->type() == QEvent::FocusOut && leavesTheBox(static_cast<QFocusEvent*>(event)->reason()))
            left_();
        return false;
    }

private:
    // Another window coming to the front (a message box, another program)
    // or a menu opening leaves the focus where it was.
    static bool leavesTheBox(Qt::FocusReason reason)
    {
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }

    std::function<void()> left_;
};

}  // namespace

void keepInCapitals(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        // setText() below emits textChanged again; the nested call finds the text already in
        // capitals and returns, which ends the recursion.
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // Taken before setText(), which moves the caret. Capitals can be longer than the typed
        // text: in "abßcd" with the caret after "ß", 5 - 3 = 2, and in "ABSSCD" 6 - 2 = 4, which
        // is just after "SS".
        const int fromEnd = int(text.size()) - edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(int(upper.size()) - fromEnd);
    });
}

void acceptLettersOnly(QLineEdit* edit)
{
    // The validator matches the whole text, and the "*" accepts an empty box.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]*")), edit));
}

void selectAllOnFocus(QLineEdit* edit)
{
    edit->installEventFilter(new SelectAllOnFocus(edit));
}

void focusOnLabelClick(QLabel* label, QWidget* target)
{
    label->setBuddy(target);
    label->installEventFilter(new FocusOnClick(label, target));
}

void onFocusLeave(QWidget* widget, std::function<void()> left)
{
    widget->installEventFilter(new FocusLeave(widget, std::move(left)));
}

}  // namespace widgets
