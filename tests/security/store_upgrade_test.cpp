/*
 * Tests how the schema version of a security store is recorded, raised and checked. Stores come
 * from create() or from an earlier schema script, are then opened through SecurityStore or
 * Security::login(), and are read back over separate connections. An older store must end up like
 * a fresh one, and a newer one must stay as it was.
 */
#include "security_test_environment.h"

#include "database/database_objects.h"
#include "database/schema_runner.h"
#include "database/schema_version.h"
#include "database/upgrade_steps.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "security/security.h"
#include "security/security_store.h"
#include "security/text_scramble.h"
#include "support/company_template.h"
#include "support/schema_catalogue.h"
#include "support/schema_versions.h"

#include <QDir>

#include <gtest/gtest.h>

using security_test::SecurityTestEnvironment;

namespace {

// Taken from the last upgrade step, so a new step raises the expected number without a change
// here. The list must not be empty, as back() needs an element.
int latestStoreVersion()
{
    return database::readUpgradeStepsBeside(security::SecurityStore::schemaScriptPath(),
                                            db::Dialect::of(db::Backend::SQLite))
        .back()
        .version;
}

// Reads over a plain connection, because opening the file through SecurityStore would upgrade it
// and change the answer. A store without a recorded version gives nullopt.
std::optional<int> versionOf(const QString& storeConnectionString)
{
    db::Connection store(storeConnectionString);
    return database::storedSchemaVersion(store, database::DatabaseObjects::read(store));
}

std::vector<std::string> catalogueOf(const QString& storeConnectionString)
{
    db::Connection store(storeConnectionString);
    return testsupport::schemaCatalogue(store);
}

TEST(StoreUpgrade, StepsRecordTheStoreSchema)
{
    testsupport::expectStepsRecordTheSchema(security::SecurityStore::schemaScriptPath(), "orgs");
}

TEST(StoreUpgrade, StoreMadeBeforeVersionsIsUpgradedWhenOpened)
{
    SecurityTestEnvironment environment;
    // createStore() is not used here, so the folder has to be made first; SQLite does not create
    // missing folders.
    ASSERT_TRUE(QDir().mkpath(environment.sharedData()));
    {
        db::Connection store(environment.storeConnectionString());
        database::runSchemaScript(store, testsupport::earlierSchemaScript("orgs", 1));
        db::execute(store, "INSERT INTO Users (UserID, UserName, Password, IsAdmin) VALUES (?, ?, ?, 1)",
                    {security::scrambleText("OLD"), security::scrambleText("Old hand"), security::scrambleText("pw")});
    }
    // Confirms the starting point: if a version were already recorded, the check after the upgrade
    // would prove little.
    ASSERT_EQ(versionOf(environment.storeConnectionString()), std::nullopt);

    // Looking up a user is enough to open and upgrade the store, and the row written before must
    // survive it.
    const auto user = security::SecurityStore(environment.storeConnectionString()).userById("OLD");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userName, "Old hand");
    EXPECT_EQ(versionOf(environment.storeConnectionString()), latestStoreVersion());

    const QString fresh = QDir(environment.folder()).filePath("fresh.dat");
    security::SecurityStore::create(fresh, security::SecurityStore::schemaScriptPath());
    EXPECT_EQ(versionOf(db::ConnectionString::sqlite(fresh)), latestStoreVersion());
    // The upgrade steps and the full script must lead to the same schema.
    EXPECT_EQ(catalogueOf(environment.storeConnectionString()), catalogueOf(db::ConnectionString::sqlite(fresh)));
}

TEST(StoreUpgrade, StoreOfANewerProgramIsRefusedAtTheLogin)
{
    SecurityTestEnvironment environment;
    environment.createStore();
    {
        db::Connection store(environment.storeConnectionString());
        // One above the latest: if the last step were 5, the store would claim 6.
        db::execute(store, "UPDATE SchemaVersion SET Version = ?", {latestStoreVersion() + 1});
    }
    const auto before = catalogueOf(environment.storeConnectionString());
    // Must be in place before login(), so that its message is recorded here.
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts;
    security::Security security;
    environment.initialise(security);
    security.login();

    // An ASSERT, because the lines below index the first call.
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].text,
              QString("The security store %1 has schema version %2, which a newer program made; this program "
                      "knows versions up to %3. Nothing was changed.")
                  .arg(QDir::toNativeSeparators(environment.storeFile()))
                  .arg(latestStoreVersion() + 1)
                  .arg(latestStoreVersion()));
    EXPECT_EQ(prompts->calls()[0].title, "Login");
    EXPECT_EQ(prompts->calls()[0].icon, platform::MessageIcon::Critical);
    EXPECT_FALSE(security.loginSucceed());
    EXPECT_EQ(versionOf(environment.storeConnectionString()), latestStoreVersion() + 1);
    EXPECT_EQ(catalogueOf(environment.storeConnectionString()), before);
}

}  // namespace
