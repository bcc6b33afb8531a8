/*
 * Checks a window list against real, shown widgets: order, lookup by caption, removal and closing
 * all. Each test starts from a fixture that opens three windows and adds them in turn. Tests then
 * close, destroy or block windows through the fixture and read the effect back from the list.
 */
#include "qt_print.h"
#include "support/widget_driver.h"

#include "widgets/window_list.h"

#include <QCloseEvent>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window that refuses to close while it has unsaved work.
class GuardedWindow : public QWidget {
public:
    explicit GuardedWindow(const QString& caption, bool refuses = false) : refuses_(refuses)
    {
        setWindowTitle(caption);
    }
    bool refuses_;

protected:
    // An event left unaccepted makes QWidget::close() return false and keeps the window visible.
    void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuses_); }
};

class WindowListTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Windows 0 and 2 share a caption, so a lookup has two candidates.
        for (const char* caption : {"Receipts Entry", "Journal Entry", "Receipts Entry"}) {
            windows_.push_back(std::make_unique<GuardedWindow>(QLatin1String(caption)));
            windows_.back()->show();
            list_.add(windows_.back().get());
        }
    }

    QWidget* window(int i) const { return windows_[std::size_t(i)].get(); }

    // Declared before list_, so the list is destroyed first, while the windows it was given still
    // exist.
    std::vector<std::unique_ptr<GuardedWindow>> windows_;
    widgets::WindowList list_;
};

TEST_F(WindowListTest, KeepsTheOpeningOrderAndIgnoresASecondAdd)
{
    list_.add(window(1));
    // The extra parentheses stop the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(list_.windows(), (QList<QWidget*>{window(0), window(1), window(2)}));
}

TEST_F(WindowListTest, FindsTheFirstWindowWithExactlyThatCaption)
{
    EXPECT_EQ(list_.find(QStringLiteral("Receipts Entry")), window(0));
    EXPECT_EQ(list_.find(QStringLiteral("Journal Entry")), window(1));
    EXPECT_EQ(list_.find(QStringLiteral("journal entry")), nullptr);
    EXPECT_EQ(list_.find(QStringLiteral("Journal")), nullptr);
}

TEST_F(WindowListTest, AClosedOrDestroyedWindowLeavesTheList)
{
    QSignalSpy changed(&list_, &widgets::WindowList::changed);
    window(0)->close();
    // Window 0 was only closed and its object lives on; this one is deleted without a close()
    // call. Each way out must emit changed once, hence the count of 2.
    windows_[2].reset();
    EXPECT_EQ(list_.windows(), QList<QWidget*>{window(1)});
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(list_.find(QStringLiteral("Receipts Entry")), nullptr);
}

TEST_F(WindowListTest, CloseAllStopsAtTheFirstWindowThatRefuses)
{
    windows_[1]->refuses_ = true;
    EXPECT_FALSE(list_.closeAll());
    EXPECT_FALSE(window(0)->isVisible());
    // Window 0 has already gone by the time window 1 refuses, and window 2 must stay untouched.
    EXPECT_TRUE(window(1)->isVisible());
    EXPECT_TRUE(window(2)->isVisible());
    EXPECT_EQ(list_.windows(), (QList<QWidget*>{window(1), window(2)}));

    windows_[1]->refuses_ = false;
    EXPECT_TRUE(list_.closeAll());
    EXPECT_TRUE(list_.windows().isEmpty());
}

}  // namespace
