/*
 * Gives one test its own configuration and security store inside a temporary folder. The
 * constructor writes the store password and SharedData, and the paths and the connection string
 * derive from that folder. createStore() has to run before users or profiles are added; the
 * helpers that add or read them build a SecurityStore for each call, so the class keeps no
 * connection between calls.
 */
#include "security_test_environment.h"

#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/protected_settings/protected_settings.h"
#include "platform/settings/registry_value.h"
#include "security/password_hash.h"
#include "security/secret_seal.h"
#include "security/security.h"
#include "security/security_config.h"
#include "security/security_store.h"
#include "security/text_scramble.h"
#include "support/configuration_value.h"

#include <gtest/gtest.h>

#include <QDir>

namespace security_test {

// settings_ is a member and so is already constructed when this body runs; the writes below
// therefore go to the temporary settings files.
SecurityTestEnvironment::SecurityTestEnvironment()
{
    platform::ProtectedSettings().write(security::storePasswordSetting, QStringLiteral("test store key"));
    setMachineValue(QStringLiteral("SharedData"), sharedData());
}

SecurityTestEnvironment::~SecurityTestEnvironment() = default;

// Only builds the path. The folder is not made here, so a test that skips createStore() must make
// it itself.
QString SecurityTestEnvironment::sharedData() const
{
    return QDir(folder()).filePath(QStringLiteral("Database"));
}

QString SecurityTestEnvironment::storeFile() const
{
    return sharedData() + u'/' + security::storeFileName;
}

QString SecurityTestEnvironment::storeConnectionString() const
{
    return db::ConnectionString::sqlite(storeFile());
}

void SecurityTestEnvironment::setMachineValue(const QString& name, const QString& value) const
{
    testsupport::setConfigurationValue(platform::RegistryValue::LocalMachine, name, value);
}

QString SecurityTestEnvironment::machineValue(const QString& name) const
{
    return testsupport::configurationValue(platform::RegistryValue::LocalMachine, name);
}

void SecurityTestEnvironment::setUserValue(const QString& name, const QString& value) const
{
    testsupport::setConfigurationValue(platform::RegistryValue::CurrentUser, name, value);
}

QString SecurityTestEnvironment::userValue(const QString& name) const
{
    return testsupport::configurationValue(platform::RegistryValue::CurrentUser, name);
}

void SecurityTestEnvironment::createStore() const
{
    security::SecurityStore::create(storeFile(), security::SecurityStore::schemaScriptPath());
}

// The name is made to differ from the id, as "Clerk" becomes "Clerk (test)", so a test can tell
// which of the two was matched. Returns the id of the new row.
std::int64_t SecurityTestEnvironment::addUser(const QString& userId, const QString& password,
                                              bool oldForm) const
{
    security::StoreUser user;
    user.userId = userId;
    user.userName = userId + QStringLiteral(" (test)");
    user.storedPassword = oldForm ? security::scrambleText(password) : security::hashPassword(password);
    return security::SecurityStore(storeConnectionString()).addUser(user);
}

QString SecurityTestEnvironment::storedPassword(const QString& userId) const
{
    const auto user = security::SecurityStore(storeConnectionString()).userById(userId);
    // An unknown user gives a null string and no failure.
    return user ? user->storedPassword : QString();
}

QString SecurityTestEnvironment::addFileProfile(const QString& databaseId, const QString& description) const
{
    const QString file = QDir(folder()).filePath(databaseId + QStringLiteral(".db"));
    {
        // The block closes the connection before the file is handed out in a profile.
        db::Connection company(db::ConnectionString::sqlite(file));
        company.open();
        database::createCompanyDatabase(company);
    }
    security::StoreProfile profile;
    profile.databaseId = databaseId;
    profile.databaseType = int(security::DatabaseType::File);
    profile.description = description;
    profile.database = file;
    profile.connectionString = db::ConnectionString::sqlite(file);
    addProfile(profile);
    return profile.connectionString;
}

void SecurityTestEnvironment::addProfile(const security::StoreProfile& profile) const
{
    // Sealed with the password as it stands in the settings now, so a test that changes it first
    // gets a profile sealed with the new one.
    const security::SecretSeal seal(platform::ProtectedSettings().read(security::storePasswordSetting));
    security::SecurityStore(storeConnectionString())
        .saveProfile(profile, seal, security::SecurityStore::SaveMode::AddOrReplace);
}

void SecurityTestEnvironment::initialise(security::Security& security) const
{
    security.init();
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(security.initSucceeded());
}

}  // namespace security_test
