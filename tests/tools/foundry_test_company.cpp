/*
 * Sets up and clears away what the company-creation tests share: a store with one administrator,
 * and connection fields for a new company on the back end under test. profile() notes each server
 * database name it hands out and TearDown() drops the noted names; a file database lies in the
 * environment's folder and is not noted. creation() joins the store's connection string with the
 * seal that seal() makes from the store password setting.
 */
#include "foundry_test_company.h"

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/query.h"
#include "platform/protected_settings/protected_settings.h"
#include "security/security_config.h"
#include "security/store_profile.h"
#include "support/backend_fixture.h"
#include "support/test_database.h"
#include "tools/foundry/database_creation.h"

#include <QDir>

namespace foundry_test {

void FoundryTest::SetUp()
{
    KESTRIX_REQUIRE_BACKEND(GetParam());
    environment_.createStore();
    environment_.addUser(QStringLiteral("admin"), QStringLiteral("admin secret"));
}

void FoundryTest::TearDown()
{
    // SQLite runs and skipped tests note no name, so they end here without needing a server.
    if (serverDatabases_.isEmpty())
        return;
    db::Connection server(testsupport::postgresServer());
    server.open();
    // IF EXISTS covers a name whose database the test never got to create; FORCE ends sessions
    // still open on it, which would make the drop fail.
    for (const QString& name : serverDatabases_)
        db::execute(server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                                .arg(foundry::DatabaseCreation::delimitedName(name)));
}

foundry::CompanyProfileFields FoundryTest::profile(const QString& databaseId, const QString& name)
{
    foundry::CompanyProfileFields fields;
    fields.databaseId = databaseId;
    fields.description = databaseId + QStringLiteral(" Trading");
    if (GetParam() == db::Backend::SQLite) {
        fields.connection.databaseType = int(security::DatabaseType::File);
        fields.connection.database = QDir(environment_.folder()).filePath(name + QStringLiteral(".db"));
        return fields;
    }
    const auto server = db::ConnectionString::parse(testsupport::postgresServer());
    fields.connection.databaseType = int(security::DatabaseType::Server);
    fields.connection.serverName = server.value(QStringLiteral("Data Source"));
    fields.connection.port = server.value(QStringLiteral("Port"));
    fields.connection.loginName = server.value(QStringLiteral("User ID"));
    fields.connection.password = server.value(QStringLiteral("Password"));
    // A name of this run's own, so parallel runs on one server do not meet.
    fields.connection.database = QStringLiteral("kx_foundry_%1_%2").arg(QCoreApplication::applicationPid()).arg(name);
    // Noted before anything creates the database, so a test that fails halfway still has it
    // dropped.
    serverDatabases_.append(fields.connection.database);
    return fields;
}

security::SecretSeal FoundryTest::seal() const
{
    return security::SecretSeal(platform::ProtectedSettings().read(security::storePasswordSetting));
}

foundry::CompanyCreation FoundryTest::creation() const
{
    return foundry::CompanyCreation(environment_.storeConnectionString(), seal());
}

}  // namespace foundry_test
