/*
 * Drives the shortcut editor against a real database, partly by setting its fields and calling its
 * methods, partly by keystrokes. Leaving the key field decides the mode: a stored key loads its
 * shortcut to be saved again, an unknown one starts a new shortcut to be added. What the editor
 * saved is read back through a ShortcutStore, not from the form. The last test reaches the editor
 * through the dispatcher instead.
 */
#include "shell_database_test.h"

#include "platform/db/query.h"
#include "shell/dispatcher.h"
#include "shell/shortcut_editor.h"
#include "shell/shortcut_store.h"
#include "support/widget_driver.h"
#include "widgets/window_list.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ShortcutEditorTest : public shell_test::ShellDatabaseTest {
protected:
    void SetUp() override
    {
        ShellDatabaseTest::SetUp();
        // The base's SetUp may have returned early without a session, which the login and the
        // editor need.
        if (IsSkipped() || HasFatalFailure())
            return;
        logIn(QStringLiteral("ADMIN"));
        editor_ = new shell::ShortcutEditor(*session_);
    }

    void TearDown() override
    {
        // The editor was built on the session, so it goes before the base's TearDown destroys
        // that. The QPointer is null when no editor was made or it is already gone, and deleting
        // null does nothing.
        delete editor_.data();
        ShellDatabaseTest::TearDown();
    }

    template <class W>
    W* child(const char* name) const
    {
        // Gives null for a name the form does not have, and the helpers below use the result
        // unchecked, so a renamed field must be renamed here too.
        return editor_->findChild<W*>(QLatin1String(name));
    }
    QString text(const char* name) const { return child<QLineEdit>(name)->text(); }
    // Sets the text at once, without key events or a change of focus; that is why the tests call
    // loadKey themselves afterwards.
    void type(const char* name, const QString& value) const { child<QLineEdit>(name)->setText(value); }
    QString saveCaption() const { return child<QPushButton>("cmdSave")->text(); }

    QPointer<shell::ShortcutEditor> editor_;
};

TEST_P(ShortcutEditorTest, LeavingTheKeyLoadsItOrStartsANewShortcut)
{
    // Stored before the key is typed, so that loadKey finds it. The "T" at the end shows as "True"
    // in the form.
    shell::ShortcutStore(session_->openedConnection())
        .save({QStringLiteral("insightLoc"), QStringLiteral("Locations"), QStringLiteral("JV"),
               QStringLiteral("QVICLOC.CTLICLOC"), QStringLiteral("My Locations"), QStringLiteral("T")});
    type("txtIconKey", QStringLiteral("insightLoc"));
    editor_->loadKey();
    EXPECT_EQ(saveCaption(), QStringLiteral("&Save"));
    EXPECT_EQ(text("txtIconText"), QStringLiteral("Locations"));
    EXPECT_EQ(text("txtControlName"), QStringLiteral("QVICLOC.CTLICLOC"));
    EXPECT_EQ(child<QComboBox>("cboIconImage")->currentText(), QStringLiteral("JV"));
    EXPECT_EQ(child<QComboBox>("cboAllowEdit")->currentText(), QStringLiteral("True"));

    // The form still holds the first shortcut's values; an unknown key must clear them, or they
    // would be added under the new key.
    type("txtIconKey", QStringLiteral("insightNew"));
    editor_->loadKey();
    EXPECT_EQ(saveCaption(), QStringLiteral("&Add"));
    EXPECT_TRUE(text("txtIconText").isEmpty());
    EXPECT_EQ(child<QComboBox>("cboAllowEdit")->currentText(), QStringLiteral("False"));
    type("txtIconText", QStringLiteral("Areas"));
    type("txtControlName", QStringLiteral("QVICLOC.CTLAREAS"));
    type("txtControlText", QStringLiteral("My Areas"));
    editor_->save();
    const auto saved = shell::ShortcutStore(session_->openedConnection()).find(QStringLiteral("insightNew"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->controlText, QStringLiteral("My Areas"));
    // The test chose neither an image nor a right to edit: "User" and "F" are what a new shortcut
    // starts with.
    EXPECT_EQ(saved->iconImage, QStringLiteral("User"));
    EXPECT_EQ(saved->allowEdit, QStringLiteral("F"));
    EXPECT_TRUE(environment_->prompts().calls().isEmpty());
}

TEST_P(ShortcutEditorTest, EnterInTheKeyGoesOnToTheDescriptionWhereTypingLands)
{
    editor_->show();
    editor_->activateWindow();
    // Key events go to the focus widget, and a field has the focus only in an active window, so
    // the test waits for that first.
    ASSERT_TRUE(uidriver::waitUntil([this] { return editor_->isActiveWindow(); }, "the editor to be active"));
    child<QLineEdit>("txtIconKey")->setFocus();
    uidriver::type(QStringLiteral("insightNew"));
    uidriver::press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("txtIconText"));
    // Typed without naming a field, so the text shows where the keys really land.
    uidriver::type(QStringLiteral("Areas"));
    EXPECT_EQ(text("txtIconText"), QStringLiteral("Areas"));
    EXPECT_EQ(saveCaption(), QStringLiteral("&Add"));
}

TEST_P(ShortcutEditorTest, TheAdministrativeKeyOpensTheOneEditor)
{
    widgets::WindowList windows;
    shell::Dispatcher dispatcher(*session_, windows);
    dispatcher.openModule(QStringLiteral("AdminShortcuts"));
    // The key in capitals must lead to the window already open, not to a second one. The fixture's
    // own editor is not in this list.
    dispatcher.openModule(QStringLiteral("ADMINSHORTCUTS"));
    ASSERT_EQ(windows.windows().size(), 1);
    EXPECT_EQ(windows.windows().first()->windowTitle(), QStringLiteral("Add Custom Shortcut"));
    // Deleted here, before the dispatcher and the window list it was opened with leave scope.
    delete windows.windows().first();
}

KESTRIX_BOTH_BACKENDS(ShortcutEditorTest);

}  // namespace
