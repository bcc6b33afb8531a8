/*
 * Checks the administrator's password, then records a new company in two places: its set-up rows
 * in the company database and its profile in the security store. finish runs the steps in a fixed
 * order, from the field check and connection test through the id and the rows to the profile. The
 * store is opened afresh from the kept connection string for each operation, while the company
 * connection belongs to the caller and must already be open.
 */
#include "tools/foundry/company_creation.h"

#include "core/error.h"
#include "database/database_id.h"
#include "database/new_database_id.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "security/password_hash.h"
#include "security/profile_connection.h"
#include "security/security_store.h"
#include "security/store_profile.h"
#include "tools/foundry/setup_rows.h"

#include <exception>

namespace foundry {

CompanyCreation::CompanyCreation(QString storeConnectionString, security::SecretSeal seal)
    : storeConnectionString_(std::move(storeConnectionString)), seal_(std::move(seal))
{
}

CompanyCreation::AdminCheck CompanyCreation::checkAdminLogin(const QString& typedPassword) const
{
    security::SecurityStore store(storeConnectionString_);
    const auto admin = store.userByLoginName(QStringLiteral("ADMIN"));
    if (!admin)
        return AdminCheck::NoAdmin;
    return security::checkPassword(admin->storedPassword, typedPassword) ? AdminCheck::Accepted
                                                                         : AdminCheck::WrongPassword;
}

// Text of blanks alone counts as empty. The server name and login matter only for a server: with
// both blank, a file database passes and a server database does not. Port and password are not
// asked for.
QString CompanyCreation::incompleteMessage(const CompanyProfileFields& profile)
{
    const auto& connection = profile.connection;
    const bool server = security::DatabaseType(connection.databaseType) == security::DatabaseType::Server;
    const bool incomplete = profile.databaseId.trimmed().isEmpty() || profile.description.trimmed().isEmpty()
                            || connection.database.trimmed().isEmpty()
                            || (server && (connection.serverName.trimmed().isEmpty()
                                           || connection.loginName.trimmed().isEmpty()));
    return incomplete ? QStringLiteral("Incomplete configuration.") : QString();
}

QString CompanyCreation::companyConnectionString(const CompanyProfileFields& profile)
{
    return security::profileConnectionString(profile.connection);
}

// Opens each stored company in turn and compares its id, so one call can take as long as all their
// connections together. Failing to read the list of profiles is not caught here and reaches the
// caller.
bool CompanyCreation::usedByReachableCompany(std::int32_t dbId) const
{
    security::SecurityStore store(storeConnectionString_);
    for (const auto& heading : store.profileHeadings()) {
        // The try stands inside the loop so that one unreachable company does not end the search
        // through the rest.
        try {
            const auto connectionString = store.profileConnectionString(heading.databaseId, seal_);
            if (!connectionString || connectionString->isEmpty())
                continue;
            security::testConnection(*connectionString);
            db::Connection company(*connectionString);
            company.open();
            if (database::getDbId(company) == dbId)
                return true;
        } catch (const std::exception&) {
            // A company that cannot be reached cannot hold the id here.
        }
    }
    return false;
}

std::int32_t CompanyCreation::companyDbId(db::Connection& company) const
{
    // Zero means no id has been given yet. A kept id is returned without searching the store, so a
    // company that has one never changes it here.
    if (const auto kept = database::getDbId(company); kept != 0)
        return kept;
    return database::newDatabaseId([this](std::int32_t id) { return usedByReachableCompany(id); });
}

void CompanyCreation::finish(db::Connection& company, const CompanyProfileFields& profile,
                             const CompanySetup& setup) const
{
    // The fields are tested again here because finish takes the profile as it is now, and nothing
    // has been written yet.
    if (const QString message = incompleteMessage(profile); !message.isEmpty())
        throw core::Error(message);
    const QString connectionString = companyConnectionString(profile);
    security::testConnection(connectionString);
    const std::int32_t dbId = companyDbId(company);
    {
        // The block ends the transaction before the store is touched. An exception from
        // writeSetupRows skips both the commit and the profile, so no profile is saved for a
        // company whose rows failed.
        db::Transaction transaction(company);
        writeSetupRows(company, profile, setup, dbId, QDate::currentDate());
        transaction.commit();
    }
    security::StoreProfile stored;
    stored.databaseId = profile.databaseId.trimmed();
    stored.databaseType = profile.connection.databaseType;
    stored.description = profile.description;
    stored.serverName = profile.connection.serverName;
    stored.loginName = profile.connection.loginName;
    stored.password = profile.connection.password;
    stored.database = profile.connection.database;
    stored.connectionString = connectionString;
    security::SecurityStore(storeConnectionString_)
        .saveProfile(stored, seal_, security::SecurityStore::SaveMode::AddOrReplace);
}

}  // namespace foundry
