#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QApplication>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Drives widgets the way a person does. Keys go to whatever has the focus,
// so a cell editor that opens on the first key gets the rest; the helpers
// that take an object name find the widget in a window first and fail the
// test when it is not there. Waits poll the event loop until their
// condition holds, never for a fixed time.
namespace widgets {
class DataGrid;
}

namespace uidriver {

// Shows and activates a window; fails when it does not become active.
::testing::AssertionResult showActive(QWidget& window);

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void type(const QString& text);
// A button's shortcut (Alt+key): the button shows pressed for a moment and
// clicks afterwards; returns once no button of the window is down any more.
::testing::AssertionResult pressShortcut(Qt::Key key);
void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
// Types into a box key by key, over what it held, and leaves it by Tab.
void typeAndLeave(QLineEdit* box, const QString& text);
// Types into a cell of a grid key by key, starting an editor as a user does.
::testing::AssertionResult typeInCell(widgets::DataGrid* grid, int row, int col, const QString& text);

// A child widget of a window by its object name.
template <class W>
W* child(QWidget* window, const QString& name)
{
    W* found = window->findChild<W*>(name);
    EXPECT_NE(found, nullptr) << "no widget " << name.toStdString();
    return found;
}

// Clicks a button by its object name: its click signals, without the focus
// move of a mouse click.
void click(QWidget* window, const QString& button);
// Puts the text into a line box by its object name, as a paste does, and
// reads it back.
void type(QWidget* window, const QString& box, const QString& text);
QString text(QWidget* window, const QString& box);

// What leaving a box sends it (by Tab unless another reason is given).
void sendFocusOut(QWidget* widget, Qt::FocusReason reason = Qt::TabFocusReason);

// Processes events until `condition` holds; fails naming `what` when it
// still does not after `timeoutMs`.
template <class Condition>
::testing::AssertionResult waitUntil(Condition condition, const char* what, int timeoutMs = 5000)
{
    if (QTest::qWaitFor(condition, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "gave up waiting for " << what;
}

// Runs the script on the next modal window that opens above the current
// one, from the event loop of whatever opened it.
void onNextModal(std::function<void(QWidget*)> script);

}  // namespace uidriver
