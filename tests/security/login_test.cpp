/*
 * Drives the login dialog by its widget names, the way a user would, and checks the outcome in the
 * Security object, the saved user values and the scripted prompts. Each fixture test starts with
 * one user and three profiles in a fresh store. Saved values are read when a dialog opens, so
 * tests write them first and then open a new dialog. Logon and Cancel both save the choices, but
 * only Logon changes the user and company in force. Tests that go through login() register their
 * modal handler before the call, since login() returns only after the dialog has closed.
 */
#include "initialised_security_test.h"
#include "support/widget_driver.h"

#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "security/login_dialog.h"
#include "security/security.h"
#include "security/security_store.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::MessageIcon;
using platform::ScopedPrompts;
using platform::ScriptedPrompts;
using uidriver::child;
using uidriver::click;
using uidriver::text;
using uidriver::type;
using security_test::SecurityTestEnvironment;

namespace {

// Builds a file profile whose path keeps the spelling of the id. The store turns the id into
// capitals but leaves the connection string alone, so "East" is later found as EAST with
// /data/East.db.
security::StoreProfile profile(const char* id, const char* description)
{
    security::StoreProfile p;
    p.databaseId = QString::fromLatin1(id);
    p.databaseType = int(security::DatabaseType::File);
    p.description = QString::fromLatin1(description);
    p.connectionString = QStringLiteral("Provider=SQLite;Data Source=/data/%1.db").arg(p.databaseId);
    return p;
}

class LoginTest : public security_test::InitialisedSecurityTest {
protected:
    // The order of the profiles matters: the dialog lists them as added, not by name, so North is
    // 0, South is 1 and East is 2 in the tests below. The mixed case of the ids shows that they
    // are capitalised on the way in.
    void fillStore() override
    {
        environment_.addUser(QStringLiteral("CLERK"), QStringLiteral("Secret"));
        environment_.addProfile(profile("north", "North Branch"));
        environment_.addProfile(profile("SOUTH", "South Branch"));
        environment_.addProfile(profile("East", "East Branch"));
    }

    std::unique_ptr<security::LoginDialog> openDialog()
    {
        return std::make_unique<security::LoginDialog>(security_);
    }

    static QComboBox* companies(QWidget* dialog) { return child<QComboBox>(dialog, "cboCompany"); }
    static QString optionsCaption(QWidget* dialog) { return child<QPushButton>(dialog, "cmdOptions")->text(); }
};

TEST_F(LoginTest, FirstStartShowsAdminAndTheFirstProfileCollapsed)
{
    auto dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Login"));
    EXPECT_EQ(text(dialog.get(), "txtUser"), QStringLiteral("ADMIN"));
    ASSERT_EQ(companies(dialog.get())->count(), 3);
    EXPECT_EQ(companies(dialog.get())->itemText(1), QStringLiteral("South Branch"));
    EXPECT_EQ(companies(dialog.get())->currentIndex(), 0);
    EXPECT_EQ(optionsCaption(dialog.get()), QStringLiteral("&Options >>"));
    // Collapsed, the company row lies below the visible area.
    EXPECT_GE(companies(dialog.get())->y(), dialog->height());
    EXPECT_FALSE(security_.loginSucceed());
}

TEST_F(LoginTest, SavedPositionChoosesTheProfile)
{
    // A position past the end, such as 7 with three profiles, falls back to 0, and so does an
    // empty value. The value -1 is taken as it is and selects nothing, and 1.4 becomes 1.
    const struct {
        const char* saved;
        int selected;
    } cases[] = {{"7", 0}, {"1", 1}, {"", 0}, {"2", 2}, {"-1", -1}, {"1.4", 1}};
    for (const auto& c : cases) {
        environment_.setUserValue(QStringLiteral("CompanyID"), QString::fromLatin1(c.saved));
        // Each case needs a dialog of its own, because the saved value takes effect when the
        // dialog is created.
        auto dialog = openDialog();
        EXPECT_EQ(companies(dialog.get())->currentIndex(), c.selected) << "saved " << c.saved;
    }
}

TEST_F(LoginTest, SavedOptionsCaptionNamesTheState)
{
    // Only an empty value or the exact collapsed caption opens the dialog collapsed. Other text,
    // even "whatever", means expanded, and the button then shows the proper expanded caption
    // instead of the saved text.
    const struct {
        const char* saved;
        const char* caption;
        bool expanded;
    } cases[] = {{"&Options <<", "&Options <<", true},
                 {"", "&Options >>", false},
                 {"&Options >>", "&Options >>", false},
                 {"whatever", "&Options <<", true}};
    for (const auto& c : cases) {
        environment_.setUserValue(QStringLiteral("Options"), QString::fromLatin1(c.saved));
        auto dialog = openDialog();
        EXPECT_EQ(optionsCaption(dialog.get()), QString::fromLatin1(c.caption)) << c.saved;
        // Expanded means that the lower edge of the company box lies within the dialog, so a row
        // that is cut off counts as not expanded.
        EXPECT_EQ(companies(dialog.get())->y() + companies(dialog.get())->height() <= dialog->height(),
                  c.expanded)
            << c.saved;
    }
}

TEST_F(LoginTest, TheOptionsButtonTogglesTheCompanyRow)
{
    auto dialog = openDialog();
    click(dialog.get(), "cmdOptions");
    EXPECT_EQ(optionsCaption(dialog.get()), QStringLiteral("&Options <<"));
    EXPECT_LT(companies(dialog.get())->y(), dialog->height());
    click(dialog.get(), "cmdOptions");
    EXPECT_EQ(optionsCaption(dialog.get()), QStringLiteral("&Options >>"));
}

TEST_F(LoginTest, TheUserNameLabelLeadsToItsBox)
{
    auto dialog = openDialog();
    // Keyboard focus and shortcuts work only in the active window, so the test cannot go on unless
    // the dialog becomes active.
    ASSERT_TRUE(uidriver::showActive(*dialog));
    auto* lblUser = child<QLabel>(dialog.get(), "lblUser");
    auto* txtUser = child<QLineEdit>(dialog.get(), "txtUser");
    auto* txtPswd = child<QLineEdit>(dialog.get(), "txtPswd");
    EXPECT_EQ(lblUser->buddy(), txtUser);

    txtPswd->setFocus();
    // Alt+U reaches the label's mnemonic, which passes the focus on to its buddy.
    uidriver::press(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), txtUser);
    // The focus goes back to the password box first. Otherwise the click on the label would seem
    // to work merely because the shortcut had already moved the focus.
    txtPswd->setFocus();
    click(lblUser);
    EXPECT_EQ(QApplication::focusWidget(), txtUser);
}

TEST_F(LoginTest, LogonFillsTheSecurityObject)
{
    auto dialog = openDialog();
    type(dialog.get(), "txtUser", QStringLiteral("clerk"));
    // The box turns the name into capitals while it is typed, so the lookup and the saved value
    // both use CLERK.
    EXPECT_EQ(text(dialog.get(), "txtUser"), QStringLiteral("CLERK"));
    type(dialog.get(), "txtPswd", QStringLiteral("Secret"));
    companies(dialog.get())->setCurrentIndex(2);
    click(dialog.get(), "cmdOk");
    EXPECT_TRUE(prompts_->calls().isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(security_.loginSucceed());
    EXPECT_EQ(security_.user(), QStringLiteral("CLERK"));
    // Position 2 is the profile added as "East". Its id comes back in capitals, while the file
    // path in the connection string keeps its first spelling.
    EXPECT_EQ(security_.companyId(), QStringLiteral("EAST"));
    EXPECT_EQ(security_.companyName(), QStringLiteral("East Branch"));
    EXPECT_EQ(security_.returnConnectionString(), QStringLiteral("Provider=SQLite;Data Source=/data/East.db"));
    EXPECT_EQ(environment_.userValue(QStringLiteral("User")), QStringLiteral("CLERK"));
    // The position in the list is saved as text, the same form that SavedPositionChoosesTheProfile
    // feeds in.
    EXPECT_EQ(environment_.userValue(QStringLiteral("CompanyID")), QStringLiteral("2"));
}

TEST_F(LoginTest, UnknownUserEmptiesBothBoxes)
{
    auto dialog = openDialog();
    type(dialog.get(), "txtUser", QStringLiteral("NOBODY"));
    type(dialog.get(), "txtPswd", QStringLiteral("Secret"));
    click(dialog.get(), "cmdOk");
    ASSERT_EQ(prompts_->calls().size(), 1);
    EXPECT_EQ(prompts_->calls()[0].text, QStringLiteral("User does not exist."));
    EXPECT_EQ(prompts_->calls()[0].title, QStringLiteral("Login"));
    EXPECT_EQ(prompts_->calls()[0].icon, MessageIcon::Exclamation);
    // With an unknown user neither entry is of use, so both boxes are emptied. A wrong password
    // keeps the name, as the next test shows.
    EXPECT_EQ(text(dialog.get(), "txtUser"), QString());
    EXPECT_EQ(text(dialog.get(), "txtPswd"), QString());
    EXPECT_FALSE(security_.loginSucceed());
}

TEST_F(LoginTest, WrongPasswordEmptiesOnlyThePasswordAndCaseCounts)
{
    auto dialog = openDialog();
    type(dialog.get(), "txtUser", QStringLiteral("CLERK"));
    type(dialog.get(), "txtPswd", QStringLiteral("secret"));
    click(dialog.get(), "cmdOk");
    // Comparing the whole list also proves that exactly one message was shown.
    EXPECT_EQ(prompts_->messages(), QStringList{QStringLiteral("Password is incorrect.")});
    EXPECT_EQ(text(dialog.get(), "txtUser"), QStringLiteral("CLERK"));
    EXPECT_EQ(text(dialog.get(), "txtPswd"), QString());
    // Attempts are not limited.
    type(dialog.get(), "txtPswd", QStringLiteral("Secret"));
    // The name is still in its box after the refusal, so the password alone is typed again before
    // this second attempt.
    click(dialog.get(), "cmdOk");
    EXPECT_TRUE(security_.loginSucceed());
}

TEST_F(LoginTest, CancelKeepsTheOutcomeFalseAndRemembersTheChoices)
{
    auto dialog = openDialog();
    type(dialog.get(), "txtUser", QStringLiteral("somebody"));
    companies(dialog.get())->setCurrentIndex(1);
    click(dialog.get(), "cmdOptions");
    // Cancel saves the name, the position and the caption of the options button, although no name
    // was checked: SOMEBODY is not a user in the store.
    click(dialog.get(), "cmdCancel");
    EXPECT_FALSE(security_.loginSucceed());
    EXPECT_EQ(security_.returnConnectionString(), QString());
    EXPECT_EQ(environment_.userValue(QStringLiteral("User")), QStringLiteral("SOMEBODY"));
    EXPECT_EQ(environment_.userValue(QStringLiteral("CompanyID")), QStringLiteral("1"));
    EXPECT_EQ(environment_.userValue(QStringLiteral("Options")), QStringLiteral("&Options <<"));
}

// Position 2 is saved for East. Once NORTH is gone the list holds South at 0 and East at 1, so 2
// lies past the end and the position alone would fall back to South. The dialog must therefore
// recognise the profile by more than its position.
TEST_F(LoginTest, TheRememberedProfileIsFoundAgainAfterOthersAreRemoved)
{
    {
        // The inner block destroys this dialog before the store changes, so the second dialog
        // builds its list from the new contents.
        auto dialog = openDialog();
        companies(dialog.get())->setCurrentIndex(2);
        click(dialog.get(), "cmdCancel");
    }
    security::SecurityStore(environment_.storeConnectionString()).removeProfile(QStringLiteral("NORTH"));
    auto dialog = openDialog();
    EXPECT_EQ(companies(dialog.get())->currentText(), QStringLiteral("East Branch"));
}

TEST_F(LoginTest, AProfileRemovedMeanwhileClosesWithoutSuccess)
{
    auto dialog = openDialog();
    // The open dialog still lists NORTH and has it selected, so name and password pass but the
    // profile can no longer be found. The dialog then closes as rejected and shows no message.
    security::SecurityStore(environment_.storeConnectionString()).removeProfile(QStringLiteral("NORTH"));
    type(dialog.get(), "txtUser", QStringLiteral("CLERK"));
    type(dialog.get(), "txtPswd", QStringLiteral("Secret"));
    click(dialog.get(), "cmdOk");
    EXPECT_TRUE(prompts_->calls().isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(security_.loginSucceed());
}

TEST_F(LoginTest, LoginShowsTheDialogModally)
{
    // The handler has to be in place before login() opens the dialog. It chooses no company, so
    // the first profile, NORTH, is used.
    uidriver::onNextModal([](QWidget* dialog) {
        type(dialog, "txtUser", QStringLiteral("clerk"));
        type(dialog, "txtPswd", QStringLiteral("Secret"));
        click(dialog, "cmdOk");
    });
    security_.login();
    EXPECT_TRUE(security_.loginSucceed());
    EXPECT_EQ(security_.companyId(), QStringLiteral("NORTH"));
    EXPECT_EQ(security_.companyName(), QStringLiteral("North Branch"));
}

// loginSucceed() tells how the latest login ended, not whether a company is open. After the
// cancelled second login it is false, while the user, company and connection string of the first
// one stay.
TEST_F(LoginTest, ACancelledSecondLoginKeepsTheCompanyInForce)
{
    uidriver::onNextModal([](QWidget* dialog) {
        type(dialog, "txtUser", QStringLiteral("CLERK"));
        type(dialog, "txtPswd", QStringLiteral("Secret"));
        click(dialog, "cmdOk");
    });
    security_.login();
    uidriver::onNextModal([](QWidget* dialog) { click(dialog, "cmdCancel"); });
    security_.login();
    EXPECT_FALSE(security_.loginSucceed());
    EXPECT_EQ(security_.user(), QStringLiteral("CLERK"));
    EXPECT_EQ(security_.companyId(), QStringLiteral("NORTH"));
    EXPECT_EQ(security_.returnConnectionString(), QStringLiteral("Provider=SQLite;Data Source=/data/north.db"));
}

// This test does without the fixture, which would create the store and initialise the Security
// object before the first login() call.
TEST(LoginRefusals, BeforeInitNoStoreOrNoProfiles)
{
    SecurityTestEnvironment environment;
    ScopedPrompts<ScriptedPrompts> prompts;
    security::Security security;
    security.login();
    environment.initialise(security);
    security.login();  // the store file is missing
    environment.createStore();
    security.login();  // the store has no profiles
    const auto& calls = prompts->calls();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].text, QStringLiteral("Invalid database configuration registry key."));
    EXPECT_EQ(calls[0].title, QStringLiteral("Error"));
    EXPECT_EQ(calls[0].icon, MessageIcon::Critical);
    // A missing store file and a store without profiles get the same message. Only the call before
    // initialisation is reported as a critical error.
    for (int i : {1, 2}) {
        EXPECT_EQ(calls[i].text, QStringLiteral("There are not installed organizations."));
        EXPECT_EQ(calls[i].title, QStringLiteral("Login"));
        EXPECT_EQ(calls[i].icon, MessageIcon::Exclamation);
    }
}

}  // namespace
