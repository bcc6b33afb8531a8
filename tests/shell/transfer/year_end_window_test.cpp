/*
 * Presses the year-end button twice on one window: without a closing account it must show one
 * error and stay open, and once the account is set it must close.
 */
#include "shell/shell_database_test.h"

#include "shell/transfer/yearend/year_end_window.h"
#include "support/widget_driver.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

class YearEndWindowTest : public shell_test::AdminShellTest {};

TEST_P(YearEndWindowTest, AFailedYearEndShowsItsErrorAndStaysOpenOnlySuccessCloses)
{
    QPointer<QWidget> window = new shell::transfer::YearEndWindow(*session_);
    ASSERT_TRUE(uidriver::showActive(*window));
    uidriver::click(window, "cmdProcess");
    ASSERT_EQ(environment_->prompts().calls().size(), 1);
    EXPECT_EQ(environment_->prompts().calls().front().text, "The closing account is not set in the company options.");
    EXPECT_EQ(environment_->prompts().calls().front().title, "Error");
    // The pointer is tested first, because a window that had closed would have left it null.
    ASSERT_TRUE(window && window->isVisible());

    run("UPDATE GLSetup SET ClosingAcc = '02-001-0001'");
    uidriver::click(window, "cmdProcess");
    // The count stays at the one earlier error, so success shows no prompt.
    EXPECT_EQ(environment_->prompts().calls().size(), 1);
    EXPECT_TRUE(uidriver::waitUntil([&] { return window.isNull(); }, "the window to close"));
    EXPECT_EQ(value("SELECT FiscalEndDate FROM GLSetup").toDate(), QDate(2027, 12, 31));
}

KESTRIX_BOTH_BACKENDS(YearEndWindowTest);

}  // namespace
