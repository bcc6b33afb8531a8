/*
 * Tests the dialog that changes a password and the one that asks for the Kestrix account, both
 * through their widgets and the scripted prompts. A change runs in a fixed order: the id box is
 * left, which enables the button, then the three password boxes are filled and the change is
 * requested. Results are read back from the store with checkPassword(), since a stored hash cannot
 * be compared with plain text. Some tests open a dialog inside another and need their handler
 * registered beforehand.
 */
#include "initialised_security_test.h"
#include "support/widget_driver.h"

#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "security/admin_login_dialog.h"
#include "security/change_password_dialog.h"
#include "security/login_dialog.h"
#include "security/password_hash.h"
#include "security/security.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::MessageIcon;
using uidriver::child;
using uidriver::click;
using uidriver::text;
using uidriver::type;

namespace {

class PasswordDialogs : public security_test::InitialisedSecurityTest {
protected:
    // The focus starts in the id box and the change button starts disabled. A test has to call
    // leaveIdBox() before it can click cmdAdd.
    std::unique_ptr<security::ChangePasswordDialog> changeDialog(const QString& user)
    {
        auto dialog = std::make_unique<security::ChangePasswordDialog>(security_.securityConnectionString(), user);
        // Leaving the id box enables the button.
        child<QLineEdit>(dialog.get(), "txtUserID")->setFocus();
        dialog->show();
        return dialog;
    }

    static void leaveIdBox(QWidget* dialog) { uidriver::sendFocusOut(child<QLineEdit>(dialog, "txtUserID")); }

    // The new password goes into txtPswdV and its repetition into txtPswd, so the box names do not
    // follow the order of entry.
    static void fill(QWidget* dialog, const QString& old, const QString& fresh, const QString& verify)
    {
        type(dialog, "txtOldPswd", old);
        type(dialog, "txtPswdV", fresh);
        type(dialog, "txtPswd", verify);
    }
};

TEST_F(PasswordDialogs, OldScrambledPasswordIsAcceptedThenReplacedByAHash)
{
    // The last argument stores the password in the old scrambled form. Its first character lies
    // below 32, which cannot occur in a hash entry, so the assertion proves that the test really
    // starts from an old entry.
    environment_.addUser(QStringLiteral("OLDTIMER"), QStringLiteral("Legacy"), true);
    EXPECT_LT(environment_.storedPassword(QStringLiteral("OLDTIMER")).front().unicode(), 32);
    auto dialog = changeDialog(QStringLiteral("oldtimer"));
    EXPECT_EQ(text(dialog.get(), "txtUserID"), QStringLiteral("OLDTIMER"));
    EXPECT_FALSE(child<QPushButton>(dialog.get(), "cmdAdd")->isEnabled());
    leaveIdBox(dialog.get());
    ASSERT_TRUE(child<QPushButton>(dialog.get(), "cmdAdd")->isEnabled());
    fill(dialog.get(), QStringLiteral("Legacy"), QStringLiteral("Modern1"), QStringLiteral("Modern1"));
    click(dialog.get(), "cmdAdd");
    EXPECT_TRUE(prompts_->calls().isEmpty()) << prompts_->messages().join(u'|').toStdString();
    const QString stored = environment_.storedPassword(QStringLiteral("OLDTIMER"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(security::checkPassword(stored, QStringLiteral("Modern1")));
    EXPECT_FALSE(security::checkPassword(stored, QStringLiteral("Legacy")));
    // A successful change empties the password boxes but keeps the user id. The button is disabled
    // again until the id box is left once more.
    EXPECT_EQ(text(dialog.get(), "txtOldPswd"), QString());
    EXPECT_EQ(text(dialog.get(), "txtPswdV"), QString());
    EXPECT_EQ(text(dialog.get(), "txtUserID"), QStringLiteral("OLDTIMER"));
    EXPECT_FALSE(child<QPushButton>(dialog.get(), "cmdAdd")->isEnabled());
}

TEST_F(PasswordDialogs, ChangeRefusalsComeInTheirOrder)
{
    environment_.addUser(QStringLiteral("CLERK"), QStringLiteral("Right"));
    const QString before = environment_.storedPassword(QStringLiteral("CLERK"));
    // The table fixes which check comes first. NOBODY with "a" and "b" gets the mismatch message,
    // so the two new entries are compared before the user is looked up; with "a" twice the missing
    // user is reported. CLERK with "right" instead of "Right" fails on the old password. The last
    // row shows that "a" and "A" do not match.
    const struct {
        const char* user;
        const char* old;
        const char* fresh;
        const char* verify;
        const char* message;
    } cases[] = {
        {"NOBODY", "x", "a", "b", "Mismatch password and verify password."},
        {"NOBODY", "x", "a", "a", "User not found."},
        {"CLERK", "right", "a", "a", "Old Password is not correct."},
        {"CLERK", "Right", "a", "A", "Mismatch password and verify password."},
    };
    for (const auto& c : cases) {
        auto dialog = changeDialog(QString::fromLatin1(c.user));
        leaveIdBox(dialog.get());
        fill(dialog.get(), QString::fromLatin1(c.old), QString::fromLatin1(c.fresh), QString::fromLatin1(c.verify));
        click(dialog.get(), "cmdAdd");
        ASSERT_FALSE(prompts_->calls().isEmpty());
        // The prompts of all rounds collect in one list, so the last entry belongs to the current
        // case.
        const auto& shown = prompts_->calls().back();
        EXPECT_EQ(shown.text, QString::fromLatin1(c.message)) << c.user << " " << c.old;
        EXPECT_EQ(shown.title, QStringLiteral("Change Password"));
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
        // A refusal leaves the boxes filled, so the user can correct a single entry.
        EXPECT_EQ(text(dialog.get(), "txtOldPswd"), QString::fromLatin1(c.old));
    }
    EXPECT_EQ(environment_.storedPassword(QStringLiteral("CLERK")), before);
}

TEST_F(PasswordDialogs, TheMenuItemMeetsTheEmptiedOldPasswordAfterAChange)
{
    environment_.addUser(QStringLiteral("CLERK"), QStringLiteral("One"));
    auto dialog = changeDialog(QStringLiteral("CLERK"));
    leaveIdBox(dialog.get());
    // An empty new password is accepted when both boxes are empty, and the stored entry then
    // matches the empty password.
    fill(dialog.get(), QStringLiteral("One"), QStringLiteral(""), QStringLiteral(""));
    click(dialog.get(), "cmdAdd");
    EXPECT_TRUE(security::checkPassword(environment_.storedPassword(QStringLiteral("CLERK")), QString()));
    // The change has disabled cmdAdd, so the second run goes through the menu item, which does not
    // depend on the button.
    child<QAction>(dialog.get(), "mnuChange")->trigger();
    // The empty old password matches the new empty password.
    EXPECT_TRUE(prompts_->calls().isEmpty());
    fill(dialog.get(), QStringLiteral("wrong"), QStringLiteral("x"), QStringLiteral("x"));
    child<QAction>(dialog.get(), "mnuChange")->trigger();
    EXPECT_EQ(prompts_->messages(), QStringList{QStringLiteral("Old Password is not correct.")});
}

TEST_F(PasswordDialogs, AfterAChangeTheNewPasswordLogsIn)
{
    environment_.addUser(QStringLiteral("CLERK"), QStringLiteral("Old"));
    security::StoreProfile profile;
    profile.databaseId = QStringLiteral("DEMO");
    profile.description = QStringLiteral("Demo");
    profile.connectionString = QStringLiteral("Provider=SQLite;Data Source=/data/demo.db");
    environment_.addProfile(profile);
    security::LoginDialog login(security_);
    type(&login, "txtUser", QStringLiteral("clerk"));
    // The login dialog opens the change dialog modally from its button, so the handler must be set
    // before that click. The name typed as "clerk" arrives there as CLERK.
    uidriver::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(text(dialog, "txtUserID"), QStringLiteral("CLERK"));
        uidriver::sendFocusOut(child<QLineEdit>(dialog, "txtUserID"));
        fill(dialog, QStringLiteral("Old"), QStringLiteral("New"), QStringLiteral("New"));
        click(dialog, "cmdAdd");
        click(dialog, "cmdClose");
    });
    click(&login, "cmdChangePassword");
    // After the change dialog closes, the focus is in the password box, ready for the new
    // password.
    EXPECT_EQ(login.focusWidget(), child<QLineEdit>(&login, "txtPswd"));
    // Trying the old password first proves that the login reads the changed entry from the store.
    type(&login, "txtPswd", QStringLiteral("Old"));
    click(&login, "cmdOk");
    EXPECT_EQ(prompts_->messages(), QStringList{QStringLiteral("Password is incorrect.")});
    type(&login, "txtPswd", QStringLiteral("New"));
    click(&login, "cmdOk");
    EXPECT_TRUE(security_.loginSucceed());
}

TEST_F(PasswordDialogs, AdminLoginChecksTheKestrixAccountOnly)
{
    environment_.addUser(QStringLiteral("KESTRIX"), QStringLiteral("Master"));
    // A user and a connection string are put in force so that the end of the test can show that
    // the admin login sets the outcome but replaces neither.
    security_.setUser(QStringLiteral("CLERK"));
    security_.setReturnConnectionString(QStringLiteral("Provider=SQLite;Data Source=/data/x.db"));
    security::AdminLoginDialog dialog(security_);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kestrix Login"));
    EXPECT_FALSE(child<QLineEdit>(&dialog, "txtUser")->isEnabled());
    type(&dialog, "txtPswd", QStringLiteral("master"));
    click(&dialog, "cmdOk");
    EXPECT_EQ(prompts_->messages(), QStringList{QStringLiteral("Password is incorrect.")});
    EXPECT_EQ(text(&dialog, "txtPswd"), QString());
    EXPECT_EQ(text(&dialog, "txtUser"), QStringLiteral("Kestrix"));
    EXPECT_FALSE(security_.loginSucceed());
    type(&dialog, "txtPswd", QStringLiteral("Master"));
    click(&dialog, "cmdOk");
    EXPECT_TRUE(security_.loginSucceed());
    EXPECT_EQ(security_.user(), QStringLiteral("CLERK"));
    EXPECT_EQ(security_.returnConnectionString(), QStringLiteral("Provider=SQLite;Data Source=/data/x.db"));
}

// ADMIN has the password that is typed, but no KESTRIX account exists. The refusal shows that
// another account cannot stand in for it.
TEST_F(PasswordDialogs, AdminLoginWithoutTheKestrixAccount)
{
    environment_.addUser(QStringLiteral("ADMIN"), QStringLiteral("Master"));
    uidriver::onNextModal([](QWidget* dialog) {
        type(dialog, "txtPswd", QStringLiteral("Master"));
        click(dialog, "cmdOk");
        // These checks run inside the handler because the dialog stays open after the refusal. The
        // Cancel click then ends it and lets adminLogin() return.
        EXPECT_EQ(text(dialog, "txtUser"), QString());
        EXPECT_EQ(text(dialog, "txtPswd"), QString());
        click(dialog, "cmdCancel");
    });
    security_.adminLogin();
    EXPECT_EQ(prompts_->messages(), QStringList{QStringLiteral("User does not exist.")});
    EXPECT_EQ(prompts_->calls()[0].title, QStringLiteral("Login"));
    EXPECT_FALSE(security_.loginSucceed());
}

}  // namespace
