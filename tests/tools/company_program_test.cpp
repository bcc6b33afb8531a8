/*
 * Runs security::runCompanyProgram from the login dialog to the window, or to the message that
 * ends it. Each test first registers what the next modal dialog should do and then calls run,
 * which does not return until the program ends. The result is 0 after a cancelled login or a
 * normal exit and 1 when the company cannot be opened. Strings and flags filled by the window
 * factory show whether it was reached.
 */
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "security/company_program.h"
#include "security/store_profile.h"
#include "security_test_environment.h"
#include "support/widget_driver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

namespace company_program_tests {

using security_test::SecurityTestEnvironment;

class CompanyProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        environment_.createStore();
        environment_.addUser(QStringLiteral("CLERK"), QStringLiteral("Secret"));
    }

    // Only registers the keystrokes for the next dialog, so it has to come before run and be
    // repeated for each login. The name is typed in lower case, yet the window receives it as
    // CLERK.
    static void logIn()
    {
        uidriver::onNextModal([](QWidget* dialog) {
            uidriver::type(dialog, "txtUser", QStringLiteral("clerk"));
            uidriver::type(dialog, "txtPswd", QStringLiteral("Secret"));
            uidriver::click(dialog, "cmdOk");
        });
    }

    // Runs the program; a window it makes ends the event loop once shown.
    int run(QString* user = nullptr, bool* company = nullptr)
    {
        return security::runCompanyProgram(
            QStringLiteral("Vouchin"), QStringLiteral("frmStockAdj"),
            [=](db::Connection& connection, const QString& login) {
                // Written only when the window is made, so a string that stays empty proves the
                // program stopped earlier.
                if (user)
                    *user = login;
                // A COUNT returns a row even for an empty table, so a valid value means that the
                // opened database has a GLSetup table, not that it holds rows.
                if (company)
                    *company = db::scalar(connection, QStringLiteral("SELECT COUNT(*) FROM GLSetup")).isValid();
                // Queued instead of called directly, because exit has no effect before the event
                // loop is running.
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
                return std::make_unique<QWidget>();
            });
    }

    SecurityTestEnvironment environment_;
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
};

TEST_F(CompanyProgramTest, TheWindowOpensOnTheCompanyOfTheLogin)
{
    environment_.addFileProfile(QStringLiteral("north"), QStringLiteral("North Branch"));
    // Cancelling is an ordinary way out: the result is 0, but no window is made and the user stays
    // empty.
    uidriver::onNextModal([](QWidget* dialog) { uidriver::click(dialog, "cmdCancel"); });
    QString user;
    EXPECT_EQ(run(&user), 0);
    EXPECT_TRUE(user.isEmpty());

    logIn();
    bool company = false;
    EXPECT_EQ(run(&user, &company), 0);
    EXPECT_EQ(user, "CLERK");
    EXPECT_TRUE(company);
    EXPECT_TRUE(prompts_->messages().isEmpty()) << prompts_->messages().join(u'\n').toStdString();
}

TEST_F(CompanyProgramTest, ACompanyThatWillNotOpenEndsTheProgramWithItsMessage)
{
    security::StoreProfile profile;
    profile.databaseId = QStringLiteral("gone");
    profile.databaseType = int(security::DatabaseType::File);
    profile.description = QStringLiteral("Gone");
    // The folders are missing as well, so SQLite could not create the file even if it tried.
    profile.database = environment_.folder() + QStringLiteral("/no/such/folder/gone.db");
    profile.connectionString = QStringLiteral("Provider=SQLite;Data Source=") + profile.database;
    environment_.addProfile(profile);
    logIn();
    QString user;
    EXPECT_EQ(run(&user), 1);
    EXPECT_TRUE(user.isEmpty());
    ASSERT_EQ(prompts_->messages().size(), 1);
    EXPECT_TRUE(prompts_->messages().front().endsWith(" in procedure Form_Load of Form frmStockAdj"))
        << prompts_->messages().front().toStdString();
    EXPECT_EQ(prompts_->calls().back().title, "Error");
}

TEST_F(CompanyProgramTest, AMissingDatabaseFileIsRefusedAndNotMade)
{
    security::StoreProfile profile;
    profile.databaseId = QStringLiteral("acme");
    profile.databaseType = int(security::DatabaseType::File);
    profile.description = QStringLiteral("Acme");
    // Unlike the test above, the folder exists. SQLite could create an empty file here, so the
    // last check makes sure that the refusal left none behind.
    profile.database = environment_.folder() + QStringLiteral("/acme.db");
    profile.connectionString = QStringLiteral("Provider=SQLite;Data Source=") + profile.database;
    environment_.addProfile(profile);
    logIn();
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(prompts_->messages().size(), 1);
    EXPECT_TRUE(prompts_->messages().front().contains("does not exist")) << prompts_->messages().front().toStdString();
    EXPECT_FALSE(QFileInfo::exists(profile.database));
}

}  // namespace company_program_tests
