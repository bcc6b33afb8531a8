/*
 * Covers company profiles from the connection string made of the editor's entries to the list that
 * edits and deletes them. In the editor a save passes through the entry checks, the test
 * connection and the write to the store, and a failure at any of these leaves the store as it was
 * and the dialog open. Types are given by position: 0 is a server, 1 a file and 2 is not
 * supported. The fixture reads the store directly after each step, so the results do not depend on
 * what the dialogs show.
 */
#include "initialised_security_test.h"
#include "support/widget_driver.h"

#include "platform/db/connection_string.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "security/profile_connection.h"
#include "security/profile_editor_dialog.h"
#include "security/profiles_dialog.h"
#include "security/secret_seal.h"
#include "security/security.h"
#include "security/security_store.h"
#include "support/backend_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using platform::MessageAnswer;
using platform::MessageIcon;
using uidriver::child;
using uidriver::click;
using uidriver::type;

namespace {

TEST(ProfileConnectionString, ServerFileAndUnsupportedTypes)
{
    // The values are, in order, type, server, port, login, password and database. The result is
    // parsed again instead of compared as text, which leaves the quoting free and checks only the
    // values.
    const QString server = security::profileConnectionString(
        {0, QStringLiteral("db.example"), QStringLiteral("5433"), QStringLiteral("clerk"),
         QStringLiteral("a;Provider=SQLite"), QStringLiteral("company")});
    const auto parts = db::ConnectionString::parse(server);
    EXPECT_EQ(parts.value(QStringLiteral("Provider")), QStringLiteral("PostgreSQL"));
    EXPECT_EQ(parts.value(QStringLiteral("Data Source")), QStringLiteral("db.example"));
    EXPECT_EQ(parts.value(QStringLiteral("Port")), QStringLiteral("5433"));
    EXPECT_EQ(parts.value(QStringLiteral("Initial Catalog")), QStringLiteral("company"));
    EXPECT_EQ(parts.value(QStringLiteral("User ID")), QStringLiteral("clerk"));
    // A ';' typed into the password cannot add a keyword.
    EXPECT_EQ(parts.value(QStringLiteral("Password")), QStringLiteral("a;Provider=SQLite"));
    EXPECT_EQ(security::portOf(server), QStringLiteral("5433"));

    // An empty port box becomes 5432, the usual PostgreSQL port, so the stored string always names
    // one for a server.
    const QString defaultPort = security::profileConnectionString({0, QStringLiteral("h"), QString(), {}, {}, {}});
    EXPECT_EQ(security::portOf(defaultPort), QStringLiteral("5432"));

    // For a file only the database entry counts; server, login and password are dropped. The path
    // holds a space and a ';' to show that it survives quoting and parsing.
    const QString file = security::profileConnectionString(
        {1, QStringLiteral("ignored"), {}, QStringLiteral("ignored"), QStringLiteral("ignored"),
         QStringLiteral("/srv/a b;c.db")});
    EXPECT_EQ(file, db::ConnectionString::sqlite(QStringLiteral("/srv/a b;c.db")));
    EXPECT_EQ(db::ConnectionString::parse(file).value(QStringLiteral("Data Source")), QStringLiteral("/srv/a b;c.db"));
    // An unsupported type gives an empty string, not an exception.
    EXPECT_EQ(security::profileConnectionString({2, QStringLiteral("h"), {}, {}, {}, QStringLiteral("d")}), QString());
    // A bare file name is stored as the file of the current folder, so the
    // company opens from any other.
    EXPECT_EQ(security::profileConnectionString({1, {}, {}, {}, {}, QStringLiteral("acme.db")}),
              db::ConnectionString::sqlite(QDir::current().absoluteFilePath(QStringLiteral("acme.db"))));
}

class ProfilesTest : public security_test::InitialisedSecurityTest {
protected:
    // Creates an empty file and returns its path. SQLite accepts a file of zero length as an empty
    // database, which is enough for the editor's test connection; a path that cannot be opened is
    // refused, as FailingTestConnectionsSaveNothing shows.
    QString companyFile(const char* name)
    {
        const QString file = QDir(environment_.folder()).filePath(QString::fromLatin1(name));
        QFile touch(file);
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns one.
        EXPECT_TRUE(touch.open(QIODevice::WriteOnly));
        return file;
    }

    static void chooseType(QWidget* dialog, int position)
    {
        child<QComboBox>(dialog, "cboDatabaseType")->setCurrentIndex(position);
    }

    // Opens the store anew at each call, so the answer comes from what has been saved and not from
    // an object kept by a dialog.
    std::vector<security::ProfileHeading> stored()
    {
        return security::SecurityStore(environment_.storeConnectionString()).profileHeadings();
    }
    std::optional<security::StoreProfile> storedProfile(const QString& id)
    {
        // The connection data is stored sealed, so reading a whole profile takes the seal of the
        // Security object. Headings can be read without it.
        return security::SecurityStore(environment_.storeConnectionString()).profile(id, security_.storeSeal());
    }

    // Adds a profile through the editor itself, so every test that uses it also passes the entry
    // checks and the test connection. The profiles all point to the same company.db, which is
    // allowed because only the id has to be unique. A failed ASSERT leaves just this helper, and
    // the calling test goes on.
    void addFileProfile(const char* id, const char* description)
    {
        security::ProfileEditorDialog editor(security_);
        editor.startNew();
        type(&editor, "txtDatabaseID", QString::fromLatin1(id));
        chooseType(&editor, 1);
        type(&editor, "txtDescription", QString::fromLatin1(description));
        type(&editor, "txtDatabase", companyFile("company.db"));
        click(&editor, "cmdOk");
        ASSERT_EQ(editor.result(), QDialog::Accepted) << prompts_->messages().join(u'|').toStdString();
    }
};

TEST_F(ProfilesTest, ANewFileProfileIsSavedAfterItsTestConnection)
{
    addFileProfile("demo", "Demo Ltd.");
    // The id was typed as "demo" and is stored and looked up in capitals.
    const auto profile = storedProfile(QStringLiteral("DEMO"));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->databaseId, QStringLiteral("DEMO"));
    EXPECT_EQ(profile->databaseType, 1);
    EXPECT_EQ(profile->description, QStringLiteral("Demo Ltd."));
    EXPECT_EQ(profile->connectionString, db::ConnectionString::sqlite(profile->database));
}

TEST_F(ProfilesTest, FailingTestConnectionsSaveNothing)
{
    // The first case names a file in a folder that does not exist, and the second uses the type
    // for which no connection string can be made. Both must be stopped at the test connection.
    const struct {
        int type;
        const char* database;
    } cases[] = {{1, "/nonexistent/company.db"}, {2, "anything"}};
    for (const auto& c : cases) {
        security::ProfileEditorDialog editor(security_);
        editor.startNew();
        type(&editor, "txtDatabaseID", QStringLiteral("X"));
        chooseType(&editor, c.type);
        // The other boxes are filled so that the check for empty entries cannot refuse the profile
        // first. The title tells the two apart: "Profile" belongs to the connection and "Add
        // Profile" to the entry checks.
        for (const char* box : {"txtDescription", "txtServerName", "txtLoginID"})
            type(&editor, box, QStringLiteral("x"));
        type(&editor, "txtDatabase", QString::fromLatin1(c.database));
        click(&editor, "cmdOk");
        ASSERT_FALSE(prompts_->calls().isEmpty());
        EXPECT_EQ(prompts_->calls().back().title, QStringLiteral("Profile"));
        EXPECT_EQ(prompts_->calls().back().icon, MessageIcon::Critical);
        EXPECT_NE(editor.result(), QDialog::Accepted);
    }
    // Counted after both cases, so neither may have left a row.
    EXPECT_TRUE(stored().empty());
}

TEST_F(ProfilesTest, EmptyBoxesOfAServerProfileAreRefusedInOrder)
{
    security::ProfileEditorDialog editor(security_);
    editor.startNew();
    editor.show();
    // The boxes are checked in this order, not in the order of an entry from top to bottom. Each
    // round clicks OK, expects the focus in the first box still empty and fills it, so the next
    // round reaches the next box. After the last one there is no further click, so no connection
    // is tried.
    const char* order[] = {"txtDescription", "txtDatabase", "txtLoginID", "txtServerName", "txtDatabaseID"};
    for (const char* box : order) {
        click(&editor, "cmdOk");
        ASSERT_FALSE(prompts_->calls().isEmpty());
        EXPECT_EQ(prompts_->calls().back().text, QStringLiteral("Invalid entry."));
        EXPECT_EQ(prompts_->calls().back().title, QStringLiteral("Add Profile"));
        EXPECT_EQ(editor.focusWidget(), child<QLineEdit>(&editor, box)) << box;
        type(&editor, box, QStringLiteral("x"));
    }
}

TEST_F(ProfilesTest, AFileProfileWithoutADatabaseIdIsRefusedAtSave)
{
    security::ProfileEditorDialog editor(security_);
    editor.startNew();
    editor.show();
    // A file needs neither server nor login, so those boxes stay empty and the missing id is the
    // one thing left to refuse.
    chooseType(&editor, 1);
    type(&editor, "txtDescription", QStringLiteral("No Id"));
    type(&editor, "txtDatabase", companyFile("company.db"));
    click(&editor, "cmdOk");
    ASSERT_FALSE(prompts_->calls().isEmpty());
    EXPECT_EQ(prompts_->calls().back().text, QStringLiteral("Invalid entry."));
    EXPECT_EQ(prompts_->calls().back().title, QStringLiteral("Add Profile"));
    EXPECT_EQ(editor.focusWidget(), child<QLineEdit>(&editor, "txtDatabaseID"));
    EXPECT_NE(editor.result(), QDialog::Accepted);
    EXPECT_TRUE(stored().empty());

    // The dialog kept its entries after the refusal, so adding the id is enough to save on the
    // second click.
    type(&editor, "txtDatabaseID", QStringLiteral("NOID"));
    click(&editor, "cmdOk");
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

TEST_F(ProfilesTest, ANewProfileCannotTakeTheIdOfAnotherEvenAtSave)
{
    addFileProfile("DEMO", "Original");
    security::ProfileEditorDialog editor(security_);
    editor.startNew();
    type(&editor, "txtDatabaseID", QStringLiteral("demo"));
    EXPECT_EQ(child<QLineEdit>(&editor, "txtDatabaseID")->text(), QStringLiteral("DEMO"));
    // Leaving the box gives an early warning but does not stop the user from going on. The same
    // check therefore has to run again at save, which is why two messages are expected.
    uidriver::sendFocusOut(child<QLineEdit>(&editor, "txtDatabaseID"));
    EXPECT_EQ(prompts_->messages(), QStringList{QStringLiteral("Database ID already exist.")});
    chooseType(&editor, 1);
    type(&editor, "txtDescription", QStringLiteral("Intruder"));
    // A different file is used, so the id is the only thing the two profiles share.
    type(&editor, "txtDatabase", companyFile("other.db"));
    click(&editor, "cmdOk");
    EXPECT_EQ(prompts_->messages().size(), 2);
    EXPECT_EQ(prompts_->messages().back(), QStringLiteral("Database ID already exist."));
    EXPECT_NE(editor.result(), QDialog::Accepted);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].description, QStringLiteral("Original"));
}

TEST_F(ProfilesTest, EditingShowsTheProfileAndRewritesItsRow)
{
    addFileProfile("demo", "Before");
    // The second profile makes sure that saving rewrites one row in place: there must still be two
    // headings, with the edited one first.
    addFileProfile("next", "Next");
    security::ProfileEditorDialog editor(security_);
    editor.startEdit(QStringLiteral("DEMO"));
    // The id names the row to rewrite, so it cannot be changed while editing.
    EXPECT_FALSE(child<QLineEdit>(&editor, "txtDatabaseID")->isEnabled());
    EXPECT_EQ(child<QComboBox>(&editor, "cboDatabaseType")->currentIndex(), 1);
    EXPECT_EQ(child<QLineEdit>(&editor, "txtDescription")->text(), QStringLiteral("Before"));
    type(&editor, "txtDescription", QStringLiteral("After"));
    click(&editor, "cmdOk");
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    const auto headings = stored();
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_EQ(headings[0].description, QStringLiteral("After"));
}

// A server profile is tested against the real server the suite runs on.
TEST_F(ProfilesTest, AServerProfileConnectsBeforeItIsSaved)
{
    // The test needs a server that checks passwords, because the first attempt is expected to fail
    // on a wrong one. Without a configured server it is skipped.
    const QString server = testsupport::postgresServer();
    if (server.isEmpty())
        GTEST_SKIP() << "PostgreSQL tests skipped: KESTRIX_TEST_PG is not set";
    const auto parts = db::ConnectionString::parse(server);
    security::ProfileEditorDialog editor(security_);
    editor.startNew();
    type(&editor, "txtDatabaseID", QStringLiteral("HQ"));
    type(&editor, "txtDescription", QStringLiteral("Head Office"));
    type(&editor, "txtServerName", parts.value(QStringLiteral("Data Source")));
    type(&editor, "txtPort", parts.value(QStringLiteral("Port")));
    type(&editor, "txtLoginID", parts.value(QStringLiteral("User ID")));
    // The wrong password contains a ';' and a keyword, which must be passed on as part of the
    // password. The second attempt changes this box alone.
    type(&editor, "txtPassword", QStringLiteral("wrong;Password=x"));
    type(&editor, "txtDatabase", parts.value(QStringLiteral("Initial Catalog")));
    click(&editor, "cmdOk");
    EXPECT_NE(editor.result(), QDialog::Accepted);
    EXPECT_TRUE(stored().empty());
    type(&editor, "txtPassword", parts.value(QStringLiteral("Password")));
    click(&editor, "cmdOk");
    EXPECT_EQ(editor.result(), QDialog::Accepted) << prompts_->messages().join(u'|').toStdString();
    const auto profile = storedProfile(QStringLiteral("HQ"));
    ASSERT_TRUE(profile);
    // The password read back through the seal must equal the one typed, and the port must still be
    // found in the stored connection string.
    EXPECT_EQ(profile->password, parts.value(QStringLiteral("Password")));
    EXPECT_EQ(security::portOf(profile->connectionString), parts.value(QStringLiteral("Port")));
}

TEST_F(ProfilesTest, TheListShowsProfilesAndDeletesAfterTheQuestion)
{
    addFileProfile("A", "Alpha");
    addFileProfile("B", "Beta");
    security::ProfilesDialog list(security_);
    auto* items = child<QTreeWidget>(&list, "lstDatabases");
    ASSERT_EQ(items->topLevelItemCount(), 2);
    EXPECT_EQ(items->topLevelItem(1)->text(0), QStringLiteral("B"));
    EXPECT_EQ(items->topLevelItem(1)->text(1), QStringLiteral("Beta"));

    items->setCurrentItem(items->topLevelItem(1));
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    prompts_->answer(MessageAnswer::No);
    click(&list, "cmdDelete");
    EXPECT_EQ(stored().size(), 2u);
    ASSERT_EQ(prompts_->calls().size(), 1);
    // The question names the profile by its description, "Beta", and not by its id.
    EXPECT_EQ(prompts_->calls()[0].text, QStringLiteral("Are you sure you want to delete Profile?\nBeta"));
    EXPECT_EQ(prompts_->calls()[0].title, QStringLiteral("Delete Profile"));
    EXPECT_EQ(prompts_->calls()[0].buttons, platform::MessageButtons::YesNo);

    // Each round deletes the top item: first Alpha, which leaves 1, then Beta, which leaves 0. The
    // store and the list are both counted, so the list must have been refreshed after each
    // deletion.
    for (int remaining : {1, 0}) {
        items->setCurrentItem(items->topLevelItem(0));
        prompts_->answer(MessageAnswer::Yes);
        click(&list, "cmdDelete");
        EXPECT_EQ(int(stored().size()), remaining);
        EXPECT_EQ(items->topLevelItemCount(), remaining);
    }
    // With no profile left there is nothing to edit or delete, so both buttons are disabled.
    EXPECT_FALSE(child<QPushButton>(&list, "cmdEdit")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&list, "cmdDelete")->isEnabled());
}

TEST_F(ProfilesTest, DatabaseSetupAsksForTheAdministratorFirst)
{
    environment_.addUser(QStringLiteral("KESTRIX"), QStringLiteral("Master"));
    bool listShown = false;
    // The first run cancels the administrator login, which ends databaseSetup() without success.
    uidriver::onNextModal([](QWidget* admin) { click(admin, "cmdCancel"); });
    security_.databaseSetup();
    EXPECT_FALSE(security_.loginSucceed());

    uidriver::onNextModal([&listShown](QWidget* admin) {
        child<QLineEdit>(admin, "txtPswd")->setText(QStringLiteral("Master"));
        // The second handler is registered from within the first, before OK is clicked, so that it
        // meets the dialog that follows the administrator login. Its object name proves that this
        // is the profile list, and closing it lets databaseSetup() return.
        uidriver::onNextModal([&listShown](QWidget* list) {
            listShown = list->objectName() == QStringLiteral("frmDatabases");
            click(list, "cmdClose");
        });
        click(admin, "cmdOk");
    });
    security_.databaseSetup();
    EXPECT_TRUE(listShown);
}

}  // namespace
