/*
 * Drives a module control end to end through its host window. The fixture creates the control by
 * ProgID, hands it the host properties, shows the window and then sends it focus changes, key
 * presses and clicks. Results are read back from the screen's public state and from the scripted
 * prompts, which record message boxes instead of opening them. The properties have to be given
 * before the window is shown, because the control sets itself up on its first show or focus.
 */
#include "sample_control.h"
#include "qt_print.h"
#include "support/widget_driver.h"

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "widgets/code_edit.h"
#include "widgets/data_grid.h"
#include "widgets/host_window.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using sample::SampleControl;

// The way every screen is opened and used: created by ProgID on a host
// window, given its properties, shown, then typed into.
class SampleScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Held through a QPointer, so the pointer turns null by itself when closing the screen
        // destroys the window.
        host_ = new widgets::HostWindow;
        host_->setWindowTitle(QStringLiteral("Sample Entry"));
        screen_ = qobject_cast<SampleControl*>(host_->addControl(QStringLiteral("QVSAMPLE.CTLSAMPLE")));
        ASSERT_NE(screen_, nullptr);
        EXPECT_TRUE(screen_->setHostProperty(QStringLiteral("Connection"), QVariant::fromValue(&company_)));
        EXPECT_TRUE(screen_->setHostProperty(QStringLiteral("User"), QStringLiteral("ADMIN")));
        EXPECT_TRUE(screen_->setHostProperty(QStringLiteral("AllowEdit"), true));
        // The dispatcher sets what the menu entry names; a screen without it ignores it.
        EXPECT_FALSE(screen_->setHostProperty(QStringLiteral("DocumentType"), 0));
        ASSERT_TRUE(uidriver::showActive(*host_));
    }

    // After the close test the QPointer is already null, and deleting null does nothing. In the
    // other tests this destroys the window while the connection and the prompts still exist.
    void TearDown() override { delete host_; }

    // Fills the grid's last row, which is its add row, so a call appends a line. Tab moves from
    // the item to the quantity. After the two Returns a line that passes its check is stored,
    // while a refused one stays in edit.
    void typeLine(const QString& itemDigits, const QString& quantity)
    {
        widgets::DataGrid* grid = screen_->grdLines;
        grid->setFocus();
        ASSERT_TRUE(grid->setCurrentCell(grid->model()->rowCount() - 1, SampleControl::ItemCode));
        uidriver::type(itemDigits);
        uidriver::press(Qt::Key_Tab);
        uidriver::type(quantity);
        uidriver::press(Qt::Key_Return);
        uidriver::press(Qt::Key_Return);
    }

    // Declared before the connection because the database path is taken from it. Members are
    // destroyed in reverse, so the connection goes before its folder is removed.
    QTemporaryDir folder_;
    db::Connection company_{db::ConnectionString::sqlite(folder_.filePath(QStringLiteral("company.db")))};
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
    QPointer<widgets::HostWindow> host_;
    SampleControl* screen_ = nullptr;
};

TEST_F(SampleScreenTest, SetsUpOnceWithTheHostsProperties)
{
    EXPECT_EQ(screen_->setUpCount(), 1);
    EXPECT_EQ(screen_->userAtSetUp(), QStringLiteral("ADMIN"));
    EXPECT_EQ(screen_->connection(), &company_);
    EXPECT_TRUE(screen_->grdLines->isAddRow(0));
}

TEST_F(SampleScreenTest, AHalfTypedAccountKeepsTheFocusAndTheSaveButtonQuiet)
{
    screen_->txtAccount->setFocus();
    // Four of the nine digits. The five typed later complete 0112 + 30001, which the box shows as
    // 01-123-0001.
    uidriver::type(QStringLiteral("0112"));
    uidriver::click(screen_->cmdSave);
    EXPECT_EQ(prompts_->messages(), QStringList{QStringLiteral("Invalid account code.")});
    EXPECT_EQ(prompts_->calls().front().title, QStringLiteral("Sample Entry"));
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtAccount);
    EXPECT_EQ(screen_->saveCount, 0);

    uidriver::type(QStringLiteral("30001"));
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(screen_->txtAccount->text(), QStringLiteral("01-123-0001"));
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtNarration);
    // Still the one message from the first attempt: leaving the completed account adds none.
    EXPECT_EQ(prompts_->messages().size(), 1);
    uidriver::click(screen_->cmdSave);
    EXPECT_EQ(screen_->saveCount, 1);
}

TEST_F(SampleScreenTest, LinesAreTypedCheckedAndSaved)
{
    typeLine(QStringLiteral("0102030001"), QStringLiteral("5"));
    EXPECT_EQ(screen_->lines.rowCount(), 1);
    EXPECT_TRUE(prompts_->messages().isEmpty());

    typeLine(QStringLiteral("0102030002"), QStringLiteral("0"));
    EXPECT_EQ(prompts_->messages(), QStringList{QStringLiteral("Quantity must be greater than zero.")});
    EXPECT_EQ(screen_->lines.rowCount(), 1);
    EXPECT_TRUE(screen_->grdLines->isRowDirty());

    // The refused second line is still dirty in the grid, so the save reads the stored first line
    // alone.
    uidriver::click(screen_->cmdSave);
    EXPECT_EQ(screen_->saved, QStringList{QStringLiteral("01-02-03-0001 x 5")});
}

TEST_F(SampleScreenTest, SavingByItsShortcutKeyWritesTheLineBeingTyped)
{
    widgets::DataGrid* grid = screen_->grdLines;
    grid->setFocus();
    ASSERT_TRUE(grid->setCurrentCell(0, SampleControl::ItemCode));
    uidriver::type(QStringLiteral("0102030001"));
    uidriver::press(Qt::Key_Tab);
    uidriver::type(QStringLiteral("3"));
    // The row has not been left when the shortcut fires, so the line reaches the saved list only
    // if the pending edit is written before the lines are read.
    ASSERT_TRUE(uidriver::pressShortcut(Qt::Key_S));
    EXPECT_EQ(screen_->saveCount, 1);
    EXPECT_EQ(screen_->saved, QStringList{QStringLiteral("01-02-03-0001 x 3")});
}

TEST_F(SampleScreenTest, CloseNeedsNoValidAccountAndClosesTheHost)
{
    screen_->txtAccount->setFocus();
    uidriver::type(QStringLiteral("9"));
    uidriver::click(screen_->cmdClose);
    // Carries out any deletion posted with deleteLater now; otherwise the host could still be
    // alive when the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(host_.isNull());
    EXPECT_TRUE(prompts_->messages().isEmpty());
}

}  // namespace
