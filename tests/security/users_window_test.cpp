/*
 * Drives the users window as an administrator would and checks both its boxes and what reaches the
 * security store. Typing an id does not load anything by itself: leaving the id box does, and that
 * decides whether the button adds or saves and whether deleting is possible. The tests therefore
 * load an id first, fill the other boxes, press a button and then read the store directly.
 * Messages go to scripted prompts, which give the prepared answers and record what was asked.
 */
#include "initialised_security_test.h"
#include "support/widget_driver.h"

#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "security/password_hash.h"
#include "security/security.h"
#include "security/security_store.h"
#include "security/text_scramble.h"
#include "security/users_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::MessageAnswer;
using uidriver::child;
using uidriver::click;

namespace {

// The window works on the security_ object of the base fixture. As a member of the derived class,
// window_ is destroyed before the base part.
class UsersWindowTest : public security_test::InitialisedSecurityTest {
protected:
    // The base has to be set up first, and the user is named before the window is built on
    // security_.
    void SetUp() override
    {
        InitialisedSecurityTest::SetUp();
        security_.setUser(QStringLiteral("ADMIN"));
        window_ = std::make_unique<security::UsersWindow>(security_);
    }

    QLineEdit* box(const char* name) { return child<QLineEdit>(window_.get(), name); }
    QPushButton* button(const char* name) { return child<QPushButton>(window_.get(), name); }

    // Setting the text from code sends no key events, so the letter filter of the id box does not
    // apply here. The id is taken exactly as given, and the focus event is what makes the window
    // look it up.
    void load(const QString& userId)
    {
        box("txtUserID")->setText(userId);
        uidriver::sendFocusOut(box("txtUserID"));
    }

    // Opens a store of its own on the same connection string, so the tests see what was written
    // and not what the window still holds. The result is empty when the id is unknown.
    std::optional<security::StoreUser> stored(const QString& userId)
    {
        return security::SecurityStore(environment_.storeConnectionString()).userById(userId);
    }

    std::unique_ptr<security::UsersWindow> window_;
};

TEST_F(UsersWindowTest, OnlyLettersReachTheIdBoxInCapitals)
{
    QLineEdit* id = box("txtUserID");
    for (const QString& key : {QStringLiteral("a"), QStringLiteral("1"), QStringLiteral(" "),
                               QStringLiteral("-"), QStringLiteral("b")}) {
        // The key code is 0, so the filter has nothing but the text of the event to go by.
        // sendEvent delivers at once, and the box can be read straight after the loop: a, 1,
        // blank, hyphen and b leave AB.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QCoreApplication::sendEvent(id, &press);
    }
    EXPECT_EQ(id->text(), QStringLiteral("AB"));
}

// Both buttons start disabled. Leaving the box with an unknown id enables adding but not deleting,
// and a finished add disables both again while the typed name stays visible.
TEST_F(UsersWindowTest, ANewUserIsAddedWithAHashedPassword)
{
    EXPECT_FALSE(button("cmdAdd")->isEnabled());
    EXPECT_FALSE(button("cmdDelete")->isEnabled());
    load(QStringLiteral("CLERK"));
    EXPECT_EQ(button("cmdAdd")->text(), QStringLiteral("&Add"));
    EXPECT_TRUE(button("cmdAdd")->isEnabled());
    EXPECT_FALSE(button("cmdDelete")->isEnabled());
    box("txtUserName")->setText(QStringLiteral("Counter Clerk"));
    box("txtPswd")->setText(QStringLiteral("pw"));
    box("txtPswdV")->setText(QStringLiteral("pw"));
    click(window_.get(), "cmdAdd");
    const auto user = stored(QStringLiteral("CLERK"));
    // Ends the test here when no user was stored, as the lines below dereference the optional.
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userName, QStringLiteral("Counter Clerk"));
    EXPECT_FALSE(user->isAdmin);
    EXPECT_TRUE(security::checkPassword(user->storedPassword, QStringLiteral("pw")));
    EXPECT_FALSE(button("cmdAdd")->isEnabled());
    EXPECT_FALSE(button("cmdDelete")->isEnabled());
    EXPECT_EQ(box("txtUserName")->text(), QStringLiteral("Counter Clerk"));
}

// Empty password boxes on a new user still produce a real hash, so the entry has a stored form
// that checkPassword can work with.
TEST_F(UsersWindowTest, ANewUserWithoutPasswordGetsTheHashOfTheEmptyOne)
{
    load(QStringLiteral("TEMP"));
    click(window_.get(), "cmdAdd");
    const auto user = stored(QStringLiteral("TEMP"));
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->storedPassword.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(security::checkPassword(user->storedPassword, QString()));
}

// On an existing user, empty password boxes mean that the password stays as it is. The entry
// starts with a scrambled password, which checkPassword still accepts after the first save; the
// second save, with a new password typed, replaces it by an argon2id hash.
TEST_F(UsersWindowTest, SavingAnExistingUserWithEmptyPasswordsKeepsThePasswordAndTheFlag)
{
    security::StoreUser admin;
    admin.userId = QStringLiteral("BOSS");
    admin.userName = QStringLiteral("Boss");
    admin.storedPassword = security::scrambleText(QStringLiteral("old"));
    admin.isAdmin = true;
    security::SecurityStore(environment_.storeConnectionString()).addUser(admin);
    load(QStringLiteral("BOSS"));
    EXPECT_EQ(button("cmdAdd")->text(), QStringLiteral("&Save"));
    EXPECT_EQ(box("txtUserName")->text(), QStringLiteral("Boss"));
    // The password is not shown on loading, which is what lets an empty box stand for no change.
    EXPECT_EQ(box("txtPswd")->text(), QString());
    EXPECT_TRUE(child<QCheckBox>(window_.get(), "chkIsAdmin")->isChecked());
    EXPECT_TRUE(button("cmdDelete")->isEnabled());
    box("txtUserName")->setText(QStringLiteral("The Boss"));
    click(window_.get(), "cmdAdd");
    auto user = stored(QStringLiteral("BOSS"));
    EXPECT_EQ(user->userName, QStringLiteral("The Boss"));
    EXPECT_TRUE(user->isAdmin);
    EXPECT_TRUE(security::checkPassword(user->storedPassword, QStringLiteral("old")));

    // Loads the id anew for a second save, now with both password boxes filled.
    load(QStringLiteral("BOSS"));
    box("txtPswd")->setText(QStringLiteral("new"));
    box("txtPswdV")->setText(QStringLiteral("new"));
    click(window_.get(), "cmdAdd");
    user = stored(QStringLiteral("BOSS"));
    EXPECT_TRUE(user->storedPassword.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(security::checkPassword(user->storedPassword, QStringLiteral("new")));
}

// Only moving within the window leaves the id box; a message box, another
// program or an opened menu taking the focus for a while does not reload the
// user over what was typed.
TEST_F(UsersWindowTest, TheIdBoxIsLeftOnlyWithinTheWindow)
{
    environment_.addUser(QStringLiteral("CLERK"), QStringLiteral("x"));
    load(QStringLiteral("CLERK"));
    box("txtUserName")->setText(QStringLiteral("Typed Name"));
    box("txtPswd")->setText(QStringLiteral("typed"));
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        uidriver::sendFocusOut(box("txtUserID"), reason);
        EXPECT_EQ(box("txtUserName")->text(), QStringLiteral("Typed Name")) << reason;
        EXPECT_EQ(box("txtPswd")->text(), QStringLiteral("typed")) << reason;
    }
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
        // Typed again for each reason, since the reload of the first round would otherwise satisfy
        // the check of the second.
        box("txtUserName")->setText(QStringLiteral("Typed Name"));
        uidriver::sendFocusOut(box("txtUserID"), reason);
        EXPECT_EQ(box("txtUserName")->text(), QStringLiteral("CLERK (test)")) << reason;
    }
}

// The comparison comes before any write: one message appears and the id is still unknown to the
// store. The title is the button's caption, ampersand included, which is &Add here because CLERK
// is new.
TEST_F(UsersWindowTest, MismatchedPasswordsWriteNothing)
{
    load(QStringLiteral("CLERK"));
    box("txtPswd")->setText(QStringLiteral("a"));
    box("txtPswdV")->setText(QStringLiteral("b"));
    click(window_.get(), "cmdAdd");
    ASSERT_EQ(prompts_->calls().size(), 1);
    EXPECT_EQ(prompts_->calls()[0].text, QStringLiteral("Mismatch password and verify password."));
    EXPECT_EQ(prompts_->calls()[0].title, QStringLiteral("&Add"));
    EXPECT_FALSE(stored(QStringLiteral("CLERK")));
}

TEST_F(UsersWindowTest, OnlyKestrixMayLoadTheKestrixEntry)
{
    environment_.addUser(QStringLiteral("KESTRIX"), QStringLiteral("Master"));
    const QString before = environment_.storedPassword(QStringLiteral("KESTRIX"));
    // Blanks around the id and small letters must not get past the check. Setting the text
    // directly puts such forms into the box, which typing could not do.
    for (const QString& typed : {QStringLiteral("KESTRIX"), QStringLiteral(" KESTRIX"), QStringLiteral("kestrix ")}) {
        box("txtUserID")->setText(typed);
        uidriver::sendFocusOut(box("txtUserID"));
        EXPECT_EQ(box("txtUserID")->text(), QString()) << typed.toStdString();
        EXPECT_FALSE(button("cmdAdd")->isEnabled());
        // Typed over another user and saved by shortcut, without leaving the box.
        load(QStringLiteral("CLERK"));
        // CLERK was loaded, so the button is enabled when the id is replaced. The save has to
        // check the id again, because the check made on leaving the box has not seen this text.
        box("txtUserID")->setText(typed);
        box("txtPswd")->setText(QStringLiteral("taken"));
        box("txtPswdV")->setText(QStringLiteral("taken"));
        click(window_.get(), "cmdAdd");
        EXPECT_EQ(box("txtUserID")->text(), QString());
    }
    EXPECT_EQ(environment_.storedPassword(QStringLiteral("KESTRIX")), before);

    // The same window now accepts the id, so the current user is asked for at each load and not
    // remembered from when the window was built.
    security_.setUser(QStringLiteral("KESTRIX"));
    load(QStringLiteral("KESTRIX"));
    EXPECT_EQ(box("txtUserID")->text(), QStringLiteral("KESTRIX"));
    EXPECT_EQ(button("cmdAdd")->text(), QStringLiteral("&Save"));
}

// The administrator is refused with a message and no question. Another user is deleted only after
// Yes, and the menu entry follows the same path as the button.
TEST_F(UsersWindowTest, DeletingAsksAndSparesTheBuiltInAccounts)
{
    environment_.addUser(QStringLiteral("ADMIN"), QStringLiteral("x"));
    environment_.addUser(QStringLiteral("CLERK"), QStringLiteral("x"));
    load(QStringLiteral("ADMIN"));
    click(window_.get(), "cmdDelete");
    EXPECT_EQ(prompts_->messages(), QStringList{QStringLiteral("Administrator can not be deleted.")});
    EXPECT_EQ(prompts_->calls()[0].title, QStringLiteral("Delete"));
    EXPECT_TRUE(stored(QStringLiteral("ADMIN")));

    // No leaves the user in the store and the id in the box, so the menu entry below can try again
    // without another load.
    load(QStringLiteral("CLERK"));
    prompts_->answer(MessageAnswer::No);
    click(window_.get(), "cmdDelete");
    EXPECT_TRUE(stored(QStringLiteral("CLERK")));
    prompts_->answer(MessageAnswer::Yes);
    child<QAction>(window_.get(), "mnuDelete")->trigger();
    EXPECT_EQ(prompts_->calls().back().text, QStringLiteral("Are you sure you want to delete [CLERK] user?"));
    EXPECT_EQ(prompts_->calls().back().buttons, platform::MessageButtons::YesNo);
    EXPECT_FALSE(stored(QStringLiteral("CLERK")));
    EXPECT_EQ(box("txtUserID")->text(), QStringLiteral("CLERK"));
    // A second delete of the same id finds nobody and asks nothing.
    const auto asked = prompts_->calls().size();
    click(window_.get(), "cmdDelete");
    EXPECT_EQ(prompts_->calls().size(), asked);
}

TEST_F(UsersWindowTest, SetupUsersShowsOneWindow)
{
    security_.setupUsers();
    security_.setupUsers();
    int open = 0;
    // The search covers the whole application, including window_ of the fixture. That one is not
    // shown in this test, so the visibility check keeps it out of the count.
    for (QWidget* top : QApplication::topLevelWidgets())
        open += top->objectName() == QStringLiteral("frmUsers") && top->isVisible();
    EXPECT_EQ(open, 1);
}

}  // namespace
