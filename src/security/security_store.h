#pragma once

#include "security/store_profile.h"
#include "security/store_user.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace security {

class SecretSeal;

// The shared security store: the Orgs (profiles) and Users tables of the
// SQLite file Orgs.Dat. Text fields are scrambled on the way in and read
// back on the way out; lookups read whole tables, since equal texts need not
// be stored alike. Opens its file on first use and never creates it; a
// store made by an earlier program is upgraded to the schema beside the
// program then (database::upgradeDatabase, which throws
// database::UpgradeError for a store it cannot upgrade).
class SecurityStore {
public:
    explicit SecurityStore(const QString& connectionString);
    ~SecurityStore();
    SecurityStore(const SecurityStore&) = delete;
    SecurityStore& operator=(const SecurityStore&) = delete;

    // Creates an empty store file from the schema script (orgs.sql) and
    // the upgrade script beside it.
    static void create(const QString& file, const QString& schemaScript);
    // orgs.sql beside the running program.
    static QString schemaScriptPath();

    bool hasProfiles();
    // In table order.
    std::vector<ProfileHeading> profileHeadings();
    // The first profile, in table order, whose id matches in capitals; the
    // sealed secrets are opened with `seal`.
    std::optional<StoreProfile> profile(const QString& databaseId, const SecretSeal& seal);
    // Only the connection string of that profile (one secret to open).
    std::optional<QString> profileConnectionString(const QString& databaseId, const SecretSeal& seal);

    enum class SaveMode { AddOnly, AddOrReplace };
    // Writes the profile, with the id in capitals, to the first row with its
    // id or a new row; in AddOnly mode an existing id leaves the store as it
    // was and answers false. One transaction, so two workstations adding one
    // id cannot both succeed.
    bool saveProfile(const StoreProfile& profile, const SecretSeal& seal, SaveMode mode);
    // Deletes the first profile whose id matches in capitals.
    bool removeProfile(const QString& databaseId);

    std::vector<StoreUser> users();
    // The first user whose id matches the name in capitals (the login's rule).
    std::optional<StoreUser> userByLoginName(const QString& name);
    // The first user whose id equals the trimmed id exactly (the maintenance
    // windows' rule).
    std::optional<StoreUser> userById(const QString& userId);
    std::int64_t addUser(const StoreUser& user);
    // Rewrites name, password and flag of the user's row.
    void updateUser(const StoreUser& user);
    void setStoredPassword(std::int64_t rowId, const QString& storedPassword);

    // "Mismatch password and verify password." when the two passwords
    // differ; empty text when the entry may be saved.
    static QString saveUserMessage(const UserEntry& entry);
    // Adds the user when no user has the id (userById's rule), with the hash
    // of the password (of the empty one when none is typed); otherwise
    // rewrites the name and the flag, and the password only when one is
    // typed. One transaction. Throws core::Error with saveUserMessage's text.
    void saveUser(const UserEntry& entry);
    // "Administrator can not be deleted." for the built-in accounts; empty
    // text for any other id.
    static QString removeUserMessage(const QString& userId);
    // Deletes the user whose id equals the trimmed id; false when there is
    // none. A built-in account is refused with removeUserMessage's text,
    // whoever asks.
    bool removeUser(const QString& userId);

private:
    db::Connection& connection();
    std::optional<std::int64_t> profileRow(const QString& databaseId);

    QString connectionString_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace security
