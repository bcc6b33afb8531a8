#pragma once

#include "shell/shell_database_test.h"

#include "shell/dispatcher.h"
#include "widgets/window_list.h"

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

    std::unique_ptr<widgets::WindowList> windows_;
    std::unique_ptr<shell::Dispatcher> dispatcher_;
};

}  // namespace shell_test
