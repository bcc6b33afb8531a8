/*
 * Picks the journal from the dispatcher again while its grid holds a half-typed voucher. The same
 * mode must leave the screen and its lines alone without a question, while the edit mode must ask
 * first and obey the answer. One window and one screen serve the whole test, so every step builds
 * on the state left by the one before.
 */
#include "shell_database_test.h"

#include "gl/vouchers/journal_screen.h"
#include "gl/vouchers/voucher_line.h"
#include "gl/vouchers/voucher_lines_panel.h"
#include "shell/dispatcher.h"
#include "shell/sited_window.h"
#include "support/builders/account.h"
#include "support/widget_driver.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/window_list.h"

#include <QPushButton>

#include <memory>

#include <gtest/gtest.h>

using platform::MessageAnswer;

namespace {

// The journal picked again from the menus while a voucher is half typed:
// the real screen behind the real dispatcher.
class JournalReopenTest : public shell_test::ShellDatabaseTest {
protected:
    void SetUp() override
    {
        ShellDatabaseTest::SetUp();
        // The base may have skipped or failed without a usable connection, which the account below
        // needs.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Other tests of this program put a recording control in its place.
        widgets::ControlRegistry::instance().add(QStringLiteral("QvGLTRNS.ctlGLJV"),
                                                 [](QWidget* parent) { return new gl::JournalScreen(parent); });
        testsupport::Account("10-100-0001", "Cash in hand").segmentsOfCode().subLedger(false).locOnly(false).insert(
            connection());
        logIn(QStringLiteral("ADMIN"));
    }

    // The shared journal window, once the dispatcher has opened it.
    static gl::JournalScreen* journalIn(const widgets::WindowList& windows)
    {
        // Anything but exactly one open window gives null, so comparing the result with the first
        // screen also proves that no second journal was opened.
        const QList<QWidget*> open = windows.windows();
        auto* window = open.size() == 1 ? qobject_cast<shell::SitedWindow*>(open.first()) : nullptr;
        return window ? qobject_cast<gl::JournalScreen*>(window->control()) : nullptr;
    }
};

TEST_P(JournalReopenTest, PickingTheSameJournalKeepsTheVoucherAnotherModeAsksFirst)
{
    widgets::WindowList windows;
    shell::Dispatcher dispatcher(*session_, windows);
    dispatcher.openModule(QStringLiteral("GLTrans"));
    gl::JournalScreen* screen = journalIn(windows);
    ASSERT_NE(screen, nullptr);
    // Closed before the dispatcher and the session go.
    const std::unique_ptr<QWidget> journalWindow(screen->window());
    // Typed keys go to the active window's focus widget, so the window has to be active before any
    // typing.
    ASSERT_TRUE(uidriver::showActive(*screen->window()));
    // The set-up finishes some time after opening, and the grid is not touched until then.
    ASSERT_TRUE(uidriver::waitUntil([&] { return screen->lines->isSetUp(); }, "the journal's set-up"));
    widgets::DataGrid* grid = screen->lines->grdJV;
    grid->setFocus();
    ASSERT_TRUE(grid->setCurrentCell(0, gl::kAccountId));
    // The code is typed without its dashes. Tab commits the cell, and the title that appears shows
    // that 10-100-0001 was found.
    uidriver::type(QStringLiteral("101000001"));
    uidriver::press(Qt::Key_Tab);
    ASSERT_EQ(grid->text(gl::kAccountTitle), QStringLiteral("Cash in hand"));
    ASSERT_TRUE(grid->setCurrentCell(0, gl::kNarration));
    uidriver::type(QStringLiteral("Float"));
    uidriver::press(Qt::Key_Tab);
    ASSERT_TRUE(grid->setCurrentCell(0, gl::kDebit));
    uidriver::type(QStringLiteral("25"));
    uidriver::press(Qt::Key_Tab);
    // A precondition for all that follows: without unsaved lines there would be nothing to ask
    // about.
    ASSERT_TRUE(screen->property("HoldsUnsavedLines").toBool());

    dispatcher.openModule(QStringLiteral("GLTrans"));
    EXPECT_EQ(journalIn(windows), screen);
    EXPECT_TRUE(environment_->prompts().calls().isEmpty());
    EXPECT_EQ(grid->text(gl::kAccountTitle), QStringLiteral("Cash in hand"));
    EXPECT_TRUE(screen->property("HoldsUnsavedLines").toBool());

    // Answering No keeps both the typed amount and the entry mode.
    environment_->prompts().answer(MessageAnswer::No);
    dispatcher.openModule(QStringLiteral("GLTransE"));
    EXPECT_EQ(environment_->prompts().messages().size(), 1) << environment_->prompts().messages().join(" / ").toStdString();
    EXPECT_EQ(grid->text(gl::kDebit), QStringLiteral("25"));
    EXPECT_FALSE(screen->isEdit());
    EXPECT_TRUE(screen->property("HoldsUnsavedLines").toBool());

    // Answering Yes gives up the lines, and the same screen changes to edit mode.
    environment_->prompts().answer(MessageAnswer::Yes);
    dispatcher.openModule(QStringLiteral("GLTransE"));
    EXPECT_TRUE(screen->isEdit());
    EXPECT_EQ(screen->cmdSave->text(), QStringLiteral("&Save"));
    EXPECT_FALSE(screen->property("HoldsUnsavedLines").toBool());
}

KESTRIX_BOTH_BACKENDS(JournalReopenTest);

}  // namespace
