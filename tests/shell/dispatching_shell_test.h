#pragma once

#include "shell/shell_database_test.h"

#include "shell/dispatcher.h"
#include "widgets/window_list.h"

#include <QApplication>
#include <QList>
#include <QWidget>

#include <memory>

namespace shell_test {

// A shell test whose screens open through the real dispatcher over a window
// list of its own; the windows still open are deleted at the end.
class DispatchingShellTest : public ShellDatabaseTest {
protected:
    void SetUp() override
    {
        ShellDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        windows_ = std::make_unique<widgets::WindowList>();
        dispatcher_ = std::make_unique<shell::Dispatcher>(*session_, *windows_);
    }

    void TearDown() override
    {
        if (windows_)
            qDeleteAll(windows_->windows());
        dispatcher_.reset();
        windows_.reset();
        ShellDatabaseTest::TearDown();
    }

    QList<QWidget*> open() const { return windows_->windows(); }

    // Opens a menu key through the dispatcher and gives the visible window
    // of that name, null when there is none.
    QWidget* openWindow(const QString& key, const QString& objectName)
    {
        dispatcher_->openModule(key);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == objectName && window->isVisible())
                return window;
        }
        return nullptr;
    }

    std::unique_ptr<widgets::WindowList> windows_;
    std::unique_ptr<shell::Dispatcher> dispatcher_;
};

}  // namespace shell_test
