/*
 * Checks the two lives of the splash window. The first one shown runs a timer and closes by
 * itself; once a showing is recorded for the whole program, a later one has no timer and offers a
 * button instead. Work handed to whenPainted runs a single time, after the window has appeared.
 */
#include "shell/splash_window.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(SplashWindow, FirstShowingClosesByItselfLaterOnesWaitForOk)
{
    {
        QElapsedTimer shown;
        // Started before the window is built, so the measured time covers the whole stay.
        shown.start();
        shell::SplashWindow splash;
        EXPECT_TRUE(splash.timerRunning());
        // isHidden tells what was hidden on purpose; isVisible would be false for both children,
        // as the window is not shown yet.
        EXPECT_TRUE(splash.findChild<QPushButton*>(QStringLiteral("cmdClose"))->isHidden());
        EXPECT_FALSE(splash.findChild<QLabel*>(QStringLiteral("lblObj"))->isHidden());
        splash.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 2000));
        EXPECT_EQ(splash.findChild<QProgressBar*>(QStringLiteral("pBar"))->value(), shell::SplashWindow::kTicks);
        // No tick comes early: the stay is never shorter than its ticks.
        EXPECT_GE(shown.elapsed(), shell::SplashWindow::kTicks * shell::SplashWindow::kTickMilliseconds);
    }
    // The window below takes its form from this flag, so the test stops here if it is not set.
    ASSERT_TRUE(shell::SplashWindow::shownOnce());
    shell::SplashWindow about;
    EXPECT_FALSE(about.timerRunning());
    EXPECT_FALSE(about.findChild<QPushButton*>(QStringLiteral("cmdClose"))->isHidden());
    EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("lblObj"))->isHidden());
}

// Destroyed while shown, so that the first showing of the test above is
// still to come.
TEST(SplashWindow, WorkGivenRunsOnceAfterTheFirstPaint)
{
    shell::SplashWindow splash;
    int runs = 0;
    bool paintedBefore = false;
    splash.whenPainted([&] {
        ++runs;
        paintedBefore = splash.isVisible();
    });
    // Handling events must not start the work while the window has not been shown.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    splash.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 2000));
    // A second paint, which must not run the work again.
    splash.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(paintedBefore);
}

}  // namespace
