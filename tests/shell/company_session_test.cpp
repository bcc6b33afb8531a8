/*
 * Takes a company session through logins whose result is prepared beforehand and checks what is
 * open afterwards. Each test fills session_.next with a user, a company and a connection string,
 * calls openCompany and compares the outcome, the names held by security and the recorded prompts.
 * The prepared login stays in place between calls, so a test changes just the part that matters
 * for the next step. The common rule is that a login which is cancelled, refused or fails leaves
 * the company opened before it fully in place.
 */
#include "north_traders.h"
#include "scripted_login.h"
#include "shell_test_environment.h"

#include "database/database_objects.h"
#include "database/schema_runner.h"
#include "database/schema_upgrade.h"
#include "database/schema_version.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/query.h"
#include "shell/main_window_texts.h"
#include "support/backend_fixture.h"
#include "support/company_template.h"

#include <QDate>

#include <gtest/gtest.h>

using platform::MessageAnswer;
using shell::CompanySession;
using shell_test::insertNorthTraders;
using shell_test::ScriptedLogin;
using shell_test::ScriptedSession;
using shell_test::ShellTestEnvironment;

namespace {

// Each test gets a company database from the base and its own environment and session.
// environment_ is declared before session_, so it is built first and destroyed last.
class CompanySessionTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to
        // be checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertNorthTraders(connection());
        // Closed so that the fixture holds no open connection while the session opens the same
        // database.
        connection().close();
    }

    ScriptedLogin north() const
    {
        return {QStringLiteral("CLERK"), QStringLiteral("C1"), QStringLiteral("North Traders"), connectionString()};
    }

    // SQLite creates a missing file but not missing folders, so opening this path fails whichever
    // backend the test runs on.
    QString unreachable() const
    {
        return db::ConnectionString::sqlite(environment_.folder() + QStringLiteral("/missing/folder/company.db"));
    }

    // User, company name and connection string are checked together because they have to change
    // together: a mix of old and new values would mean a half-finished switch.
    void expectNames(const QString& user, const QString& companyName, const QString& connectionString)
    {
        EXPECT_EQ(session_.security().user(), user);
        EXPECT_EQ(session_.security().companyName(), companyName);
        EXPECT_EQ(session_.security().returnConnectionString(), connectionString);
    }

    ShellTestEnvironment environment_;
    ScriptedSession session_;
};

TEST_P(CompanySessionTest, OpeningLoadsTheSettingsOfTheChosenCompany)
{
    session_.next = north();
    EXPECT_EQ(session_.openCompany(), CompanySession::Outcome::Opened);
    EXPECT_TRUE(session_.loggedIn());
    ASSERT_TRUE(session_.hasCompany());
    EXPECT_EQ(session_.connection()->connectionString(), connectionString());
    // Opening reads the settings and then closes the connection again. The session keeps the
    // object, and the company, inventory and point of sale settings all point to that same one.
    EXPECT_FALSE(session_.connection()->isOpen());
    EXPECT_EQ(session_.company().segment1(), QStringLiteral("Region"));
    EXPECT_EQ(session_.company().connection(), session_.connection());
    EXPECT_EQ(session_.inventory().connection(), session_.connection());
    EXPECT_EQ(session_.pos().connection(), session_.connection());
    EXPECT_TRUE(environment_.prompts().messages().isEmpty()) << environment_.prompts().messages().join(QStringLiteral(" | ")).toStdString();
}

// Cancelling is tried twice, first with nothing open, where nothing may appear, and then after a
// successful opening, where user, company and settings must stay.
TEST_P(CompanySessionTest, CancelledLoginKeepsWhatWasOpen)
{
    session_.next.succeed = false;
    EXPECT_EQ(session_.openCompany(), CompanySession::Outcome::Cancelled);
    EXPECT_FALSE(session_.loggedIn());
    EXPECT_FALSE(session_.hasCompany());

    session_.next = north();
    session_.openCompany();
    // Only the success flag changes; the rest of the prepared login is still that of the open
    // company.
    session_.next.succeed = false;
    EXPECT_EQ(session_.openCompany(), CompanySession::Outcome::Cancelled);
    EXPECT_TRUE(session_.loggedIn());
    EXPECT_EQ(session_.company().segment1(), QStringLiteral("Region"));
    expectNames(QStringLiteral("CLERK"), QStringLiteral("North Traders"), connectionString());
}

// With no earlier company to return to, a failed opening leaves the names empty and loginSucceed
// false, while loggedIn is true because the login itself went through. An empty connection string
// fails as an unreachable database does, but with a message of its own.
TEST_P(CompanySessionTest, CompanyThatCannotBeOpenedOnTheFirstLoginLeavesNone)
{
    for (const QString& target : {unreachable(), QString()}) {
        session_.next = {QStringLiteral("CLERK"), QStringLiteral("S"), QStringLiteral("South"), target};
        EXPECT_EQ(session_.openCompany(), CompanySession::Outcome::Failed) << target.toStdString();
        EXPECT_TRUE(session_.loggedIn());
        EXPECT_FALSE(session_.hasCompany());
        expectNames(QString(), QString(), QString());
        EXPECT_FALSE(session_.security().loginSucceed());
    }
    ASSERT_EQ(environment_.prompts().calls().size(), 2);
    EXPECT_EQ(environment_.prompts().calls()[0].title, QStringLiteral("Kestrix"));
    EXPECT_EQ(environment_.prompts().calls()[1].text, QStringLiteral("The company profile South names no database."));
}

TEST_P(CompanySessionTest, CompanyThatCannotBeOpenedLeavesThePreviousInEveryRespect)
{
    session_.next = north();
    session_.openCompany();
    // Kept to show that the session goes back to the very same connection object, not to a new one
    // with an equal string.
    db::Connection* before = session_.connection();
    for (const QString& target : {unreachable(), QString()}) {
        // User and company id differ from the open ones as well, so anything taken over before the
        // failure would show up in the checks below.
        session_.next = {QStringLiteral("OTHER"), QStringLiteral("S"), QStringLiteral("South"), target};
        EXPECT_EQ(session_.openCompany(), CompanySession::Outcome::Failed);
        EXPECT_EQ(session_.connection(), before);
        EXPECT_EQ(session_.connection()->connectionString(), connectionString());
        expectNames(QStringLiteral("CLERK"), QStringLiteral("North Traders"), connectionString());
        EXPECT_EQ(session_.security().companyId(), QStringLiteral("C1"));
        EXPECT_EQ(session_.company().connection(), before);
        EXPECT_EQ(session_.company().segment1(), QStringLiteral("Region"));
    }
    EXPECT_EQ(environment_.prompts().messages().size(), 2);
}

// The callback is asked only when the user changes, and its answer decides. The first try as
// MANAGER is refused and keeps CLERK, so asked is 1; clerk in small letters counts as the same
// user and leaves it at 1; the second try as MANAGER is allowed and makes it 2.
TEST_P(CompanySessionTest, AnotherUserWaitsForTheOpenWindowsToClose)
{
    session_.next = north();
    session_.openCompany();
    int asked = 0;
    bool windowsClose = false;
    // Captures by reference, so the test can change the answer later and read the count.
    const auto closeWindows = [&] {
        ++asked;
        return windowsClose;
    };

    session_.next.user = QStringLiteral("MANAGER");
    EXPECT_EQ(session_.openCompany(closeWindows), CompanySession::Outcome::Kept);
    expectNames(QStringLiteral("CLERK"), QStringLiteral("North Traders"), connectionString());

    session_.next.user = QStringLiteral("clerk");
    EXPECT_EQ(session_.openCompany(closeWindows), CompanySession::Outcome::Opened);
    EXPECT_EQ(asked, 1) << "the same user on the same company closes nothing";

    windowsClose = true;
    session_.next.user = QStringLiteral("MANAGER");
    EXPECT_EQ(session_.openCompany(closeWindows), CompanySession::Outcome::Opened);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(session_.user(), QStringLiteral("MANAGER"));
}

TEST_P(CompanySessionTest, MenuStyleIsReadAtEachOpening)
{
    // An empty value gives 0, while a text that is no number gives 1. The value 1.0 reads as 1
    // too.
    const struct {
        const char* menuStyle;
        int style;
    } cases[] = {{"", 0}, {"1", 1}, {"x", 1}, {"2", 2}, {"0", 0}, {"1.0", 1}};
    session_.next = north();
    for (const auto& c : cases) {
        // Written before each opening, as the style is taken over then; the same session goes
        // through all the cases.
        ShellTestEnvironment::setUserValue(QStringLiteral("MenuStyle"), QLatin1String(c.menuStyle));
        session_.openCompany();
        EXPECT_EQ(session_.navigationStyle(), c.style) << c.menuStyle;
    }
}

TEST_P(CompanySessionTest, CompanyMadeByAnEarlierProgramIsUpgradedAtOpening)
{
    // Starts without a schema, so the older script can build the tables as an earlier program left
    // them.
    testsupport::TestDatabase earlier(backend(), testsupport::Schema::None);
    {
        db::Connection company(earlier.connectionString());
        database::runSchemaScript(company, testsupport::earlierSchemaScript(QStringLiteral("sql_db"), 1));
        insertNorthTraders(company);
    }
    session_.next = north();
    session_.next.connectionString = earlier.connectionString();
    EXPECT_EQ(session_.openCompany(), CompanySession::Outcome::Opened);
    EXPECT_TRUE(environment_.prompts().messages().isEmpty())
        << environment_.prompts().messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(session_.company().segment1(), QStringLiteral("Region"));
    db::Connection& company = session_.openedConnection();
    EXPECT_EQ(database::storedSchemaVersion(company, database::DatabaseObjects::read(company)),
              database::upgradeCompanyDatabase(company).to);
}

// Filling goes with the upgrade: the first opening upgrades and fills once, the second finds the
// schema current and leaves the count at 1. The login says C1, so it is the company id in GLSetup
// that marks the demo company.
TEST_P(CompanySessionTest, TheDemoCompanyOfAnEarlierProgramIsFilledAgainOnceUpgraded)
{
    testsupport::TestDatabase earlier(backend(), testsupport::Schema::None);
    {
        db::Connection company(earlier.connectionString());
        database::runSchemaScript(company, testsupport::earlierSchemaScript(QStringLiteral("sql_db"), 1));
        insertNorthTraders(company);
        db::execute(company, QStringLiteral("UPDATE GLSetup SET CompanyID = 'DEMO'"));
    }
    int fills = 0;
    session_.setDemoFiller([&fills](db::Connection&) { ++fills; });
    session_.next = north();
    session_.next.connectionString = earlier.connectionString();
    ASSERT_EQ(session_.openCompany(), CompanySession::Outcome::Opened);
    EXPECT_EQ(fills, 1);
    ASSERT_EQ(session_.openCompany(), CompanySession::Outcome::Opened);
    EXPECT_EQ(fills, 1);
}

TEST_P(CompanySessionTest, CompanyOfANewerProgramIsNotOpened)
{
    session_.next = north();
    session_.openCompany();
    // The upgrade reports the version it leads to, so one more is newer than this program whatever
    // its current version is. No number has to be adjusted here when the schema moves on.
    const int newer = database::upgradeCompanyDatabase(connection()).to + 1;
    db::execute(connection(), QStringLiteral("UPDATE SchemaVersion SET Version = ?"), {newer});
    connection().close();

    // Another user is named so that the names checked below prove that nothing of the failed login
    // was kept.
    session_.next.user = QStringLiteral("OTHER");
    EXPECT_EQ(session_.openCompany(), CompanySession::Outcome::Failed);
    expectNames(QStringLiteral("CLERK"), QStringLiteral("North Traders"), connectionString());
    ASSERT_EQ(environment_.prompts().calls().size(), 1);
    const auto& call = environment_.prompts().calls()[0];
    EXPECT_EQ(call.title, QStringLiteral("Kestrix"));
    EXPECT_EQ(call.icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(call.text.startsWith(QStringLiteral("The company database ")));
    EXPECT_TRUE(call.text.contains(QStringLiteral(" has schema version %1, which a newer program made").arg(newer)))
        << call.text.toStdString();
}

// gtest runs TEST_P bodies only for an instantiated suite, so a new parameterised fixture needs a
// line like this one.
KESTRIX_BOTH_BACKENDS(CompanySessionTest);

TEST(MainWindowTexts, CaptionAndLinesNameTheCompanyAndUser)
{
    EXPECT_EQ(shell::mainCaption(QStringLiteral("North Traders")), QStringLiteral("KESTRIX-North Traders"));
    EXPECT_EQ(shell::companyLine(QStringLiteral("C1"), QStringLiteral("North")), QStringLiteral("C1-North"));
    // Only the date and the closing bracket are pinned: 5 March 2026 reads as 05-Mar-26, and how
    // the time is written is left open.
    const QString line = shell::userLine(QStringLiteral("ADMIN"), QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    EXPECT_TRUE(line.startsWith(QStringLiteral("Login User: ADMIN (05-Mar-26 "))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QLatin1Char(')')));
}

}  // namespace
