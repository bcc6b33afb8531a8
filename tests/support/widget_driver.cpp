/*
 * Turns a test's steps into Qt events. The key helpers need a focus widget, which QApplication has
 * only while a window is active, so showActive() comes first; typeAndLeave() and typeInCell() set
 * the focus and then build on type(). The overloads that take an object name act on the widget
 * through child() and do nothing more when it is missing.
 */
#include "widget_driver.h"

#include "widgets/data_grid.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>

namespace uidriver {

::testing::AssertionResult showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return ::testing::AssertionFailure() << "window did not become active";
    return ::testing::AssertionSuccess();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCoreApplication::processEvents();
}

void type(const QString& text)
{
    // The text must be Latin-1: toLatin1() turns any other character into 0.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QCoreApplication::processEvents();
}

::testing::AssertionResult pressShortcut(Qt::Key key)
{
    // Taken before the key, because the click may move the focus or close and delete the window; a
    // deleted window then counts as done.
    const QPointer<QWidget> window = QApplication::focusWidget()->window();
    press(key, Qt::AltModifier);
    return waitUntil(
        [&window] {
            if (window.isNull())
                return true;
            const auto buttons = window->findChildren<QAbstractButton*>();
            return std::none_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) { return b->isDown(); });
        },
        "the shortcut's button to click");
}

void click(QWidget* widget, Qt::MouseButton button, QPoint at)
{
    // A check box or option takes a click on its mark and its text only,
    // where a person clicks it, not beyond them in a wide place.
    if (at.isNull()) {
        QStyleOptionButton option;
        option.initFrom(widget);
        // The click area spans the label, so the style needs the text to measure it.
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            option.text = button->text();
        if (qobject_cast<QCheckBox*>(widget))
            at = widget->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, widget).center();
        else if (qobject_cast<QRadioButton*>(widget))
            at = widget->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, widget).center();
    }
    QTest::mouseClick(widget, button, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

void typeAndLeave(QLineEdit* box, const QString& text)
{
    box->setFocus();
    // The first key replaces the selection. An empty text sends no key, so the old content stays.
    box->selectAll();
    type(text);
    press(Qt::Key_Tab);
}

::testing::AssertionResult typeInCell(widgets::DataGrid* grid, int row, int col, const QString& text)
{
    grid->setFocus();
    if (!grid->setCurrentCell(row, col))
        return ::testing::AssertionFailure() << "no cell " << row << ", " << col;
    type(text);
    return ::testing::AssertionSuccess();
}

void click(QWidget* window, const QString& button)
{
    // QAbstractButton::click() has no effect on a disabled button.
    if (auto* found = child<QAbstractButton>(window, button))
        found->click();
}

void type(QWidget* window, const QString& box, const QString& text)
{
    // setText() emits textChanged but not textEdited.
    if (auto* found = child<QLineEdit>(window, box))
        found->setText(text);
}

QString text(QWidget* window, const QString& box)
{
    const auto* found = child<QLineEdit>(window, box);
    return found ? found->text() : QString();
}

void sendFocusOut(QWidget* widget, Qt::FocusReason reason)
{
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(widget, &out);
}

void onNextModal(std::function<void(QWidget*)> script)
{
    // Remembered so that a modal already open does not get the script. Call this before the step
    // that opens the new one, as exec() blocks its caller.
    QPointer<QWidget> below = QApplication::activeModalWidget();
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, below, script = std::move(script)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == below)
            return;
        // Stopped before the script runs, as the script may process events and a further timeout
        // would start it again. deleteLater() is used because the running lambda belongs to the
        // timer's connection.
        poll->stop();
        poll->deleteLater();
        script(modal);
    });
    poll->start();
}

}  // namespace uidriver
