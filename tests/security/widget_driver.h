#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace security_test {

// A child widget of a window by its object name; fails the test when absent.
template <class W>
W* child(QWidget* window, const char* name)
{
    W* found = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no widget " << name;
    return found;
}

inline void click(QWidget* window, const char* button)
{
    if (auto* found = child<QAbstractButton>(window, button))
        found->click();
}

// Sets and reads the text of a line box by its object name.
void type(QWidget* window, const char* box, const QString& text);
QString text(QWidget* window, const char* box);

// What leaving a box sends it (by Tab unless another reason is given).
void sendFocusOut(QWidget* widget, Qt::FocusReason reason = Qt::TabFocusReason);

// Runs the script on the next modal window that opens above the current
// one, from the event loop of whatever opened it.
void onNextModal(std::function<void(QWidget*)> script);

}  // namespace security_test
