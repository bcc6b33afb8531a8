/*
 * Runs the first start of an installation against a temporary workstation and examines what it
 * leaves behind. A successful setup yields a security store, a DEMO company database and two
 * accounts, and hands back the plain passwords once in its result. The tests open the store and
 * the company separately to compare them with that result. Setup answers false when a store
 * already exists, and an exception from the step that fills the company must leave no file, so
 * that a later call can start again.
 */
#include "security_test_environment.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/protected_settings/protected_settings.h"
#include "security/first_run_setup.h"
#include "security/password_hash.h"
#include "security/secret_seal.h"
#include "security/security.h"
#include "security/security_store.h"

#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

using security_test::SecurityTestEnvironment;

namespace {

// Reads the setting afresh at each call, so a test can compare the value before and after setup.
QString protectedStorePassword()
{
    return platform::ProtectedSettings().read(QStringLiteral("SecurityStorePassword"));
}

TEST(FirstRunSetup, MakesTheStoreTheDemoCompanyAndTheTwoAccounts)
{
    SecurityTestEnvironment environment;
    // Writing an empty text removes the setting, as the next assertion confirms. Setup then has to
    // make a store password of its own instead of taking over an existing one.
    platform::ProtectedSettings().write(QStringLiteral("SecurityStorePassword"), QString());
    ASSERT_FALSE(platform::ProtectedSettings().contains(QStringLiteral("SecurityStorePassword")));

    const auto result = security::firstRunSetup();
    ASSERT_TRUE(result);
    EXPECT_TRUE(QFileInfo::exists(environment.storeFile()));
    const QString key = protectedStorePassword();
    EXPECT_GE(key.size(), 32);

    security::SecurityStore store(environment.storeConnectionString());
    const auto headings = store.profileHeadings();
    ASSERT_EQ(headings.size(), 1u);
    EXPECT_EQ(headings[0].databaseId, QStringLiteral("DEMO"));
    // The seal is built from the key just read from the protected settings. The connection string
    // opens only if setup sealed the profile with that same key.
    const auto connectionString = store.profileConnectionString(QStringLiteral("DEMO"), security::SecretSeal(key));
    ASSERT_TRUE(connectionString);
    db::Connection company(*connectionString);
    company.open();
    EXPECT_EQ(db::scalar(company, QStringLiteral("SELECT COUNT(*) FROM Objects")).toInt(), 0);
    db::Query record(company, QStringLiteral("SELECT CompanyID, CompanyName, DbID FROM GLSetup"));
    record.exec();
    ASSERT_TRUE(record.next());
    EXPECT_EQ(record.text(QStringLiteral("CompanyID")), QStringLiteral("DEMO"));
    EXPECT_EQ(record.text(QStringLiteral("CompanyName")), QStringLiteral("Demo Company"));
    EXPECT_GT(record.integer(QStringLiteral("DbID")), 0);
    // GLSetup must hold exactly one row, so a second step through the result has to fail.
    EXPECT_FALSE(record.next());

    EXPECT_NE(result->adminPassword, result->kestrixPassword);
    EXPECT_TRUE(security::checkPassword(store.userById(QStringLiteral("ADMIN"))->storedPassword, result->adminPassword));
    EXPECT_TRUE(security::checkPassword(store.userById(QStringLiteral("KESTRIX"))->storedPassword,
                                        result->kestrixPassword));

    QString printed;
    QTextStream out(&printed);
    security::printFirstRunResult(*result, out);
    EXPECT_TRUE(printed.contains(result->adminPassword));
    EXPECT_TRUE(printed.contains(result->kestrixPassword));
}

TEST(FirstRunSetup, DoesNothingWhenTheStoreExistsAndKeepsAStorePasswordSet)
{
    SecurityTestEnvironment environment;
    // The key is read before setup runs, because the test is about setup leaving it unchanged.
    const QString key = protectedStorePassword();
    ASSERT_TRUE(security::firstRunSetup());
    EXPECT_EQ(protectedStorePassword(), key);
    EXPECT_FALSE(security::firstRunSetup());
}

TEST(FirstRunSetup, AFailingDemoBusinessLeavesNeitherStoreNorCompany)
{
    SecurityTestEnvironment environment;
    bool filled = false;
    const auto failing = [&](db::Connection&) {
        // The flag shows that setup got as far as filling the company. Without it, the missing
        // files below could also mean that setup had stopped before creating anything.
        filled = true;
        throw core::Error(QStringLiteral("The demo accounts cannot be written."));
    };
    EXPECT_THROW(security::firstRunSetup(failing), core::Error);
    EXPECT_TRUE(filled);
    EXPECT_FALSE(QFileInfo::exists(environment.sharedData() + QStringLiteral("/demo.db")));
    EXPECT_FALSE(QFileInfo::exists(environment.storeFile()));
    // The next start tries again.
    EXPECT_TRUE(security::firstRunSetup());
}

TEST(FirstRunSetup, TheNewAdministratorCanLogIn)
{
    SecurityTestEnvironment environment;
    const auto result = security::firstRunSetup();
    ASSERT_TRUE(result);
    security::Security security;
    environment.initialise(security);
    // The store is opened through the connection string of the initialised Security object, which
    // ties the new account to the store a login will use.
    security::SecurityStore store(security.securityConnectionString());
    EXPECT_TRUE(store.hasProfiles());
    EXPECT_TRUE(security::checkPassword(store.userByLoginName(QStringLiteral("admin"))->storedPassword,
                                        result->adminPassword));
}

}  // namespace
