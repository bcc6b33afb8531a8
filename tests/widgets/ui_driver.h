#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Drives widgets the way a person does: keys go to whatever has the focus,
// so a cell editor that opens on the first key gets the rest.
namespace uidriver {

inline ::testing::AssertionResult showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return ::testing::AssertionFailure() << "window did not become active";
    return ::testing::AssertionSuccess();
}

inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCoreApplication::processEvents();
}

inline void type(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QCoreApplication::processEvents();
}

inline void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = {})
{
    QTest::mouseClick(widget, button, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

}  // namespace uidriver
