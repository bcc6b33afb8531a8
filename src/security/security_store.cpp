/*
 * Reads and writes the company profiles in Orgs and the accounts in Users through one connection,
 * opened and brought to the current schema at first use. Names are stored scrambled and compared
 * after unscrambling, so look-ups walk the rows and give a rowid, by which later statements find
 * the row. Profile passwords and connection strings pass through the SecretSeal that the caller
 * supplies, and saveUser hashes account passwords. saveUser and removeUser repeat the checks of
 * saveUserMessage and removeUserMessage and throw the text these return.
 */
#include "security/security_store.h"

#include "core/error.h"
#include "database/schema_runner.h"
#include "database/schema_upgrade.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "security/password_hash.h"
#include "security/secret_seal.h"
#include "security/text_scramble.h"
#include "security/user_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace security {

namespace {

QString storeFileOf(const QString& connectionString)
{
    return db::ConnectionString::parse(connectionString).value(QStringLiteral("Data Source"));
}

// Compares without regard to letter case, so "acme" equals "Acme".
bool sameInCapitals(const QString& a, const QString& b)
{
    return a.toUpper() == b.toUpper();
}

// The query must select rowid by name along with the columns. The password is taken as stored,
// without unscrambling.
StoreUser userFrom(const db::Query& row)
{
    StoreUser user;
    user.rowId = row.integer(QStringLiteral("rowid"));
    user.userId = unscrambleText(row.text(QStringLiteral("UserID")));
    user.userName = unscrambleText(row.text(QStringLiteral("UserName")));
    user.storedPassword = row.text(QStringLiteral("Password"));
    user.isAdmin = row.flag(QStringLiteral("IsAdmin"));
    return user;
}

}  // namespace

SecurityStore::SecurityStore(const QString& connectionString) : connectionString_(connectionString) {}

SecurityStore::~SecurityStore() = default;

void SecurityStore::create(const QString& file, const QString& schemaScript)
{
    // Refuses before anything is opened, so the schema script never runs on a store that is
    // already in use.
    if (QFileInfo::exists(file))
        throw core::Error(QStringLiteral("The security store %1 exists already.").arg(file));
    QDir().mkpath(QFileInfo(file).absolutePath());
    db::Connection connection(db::ConnectionString::sqlite(file));
    connection.open();
    database::createDatabase(connection, schemaScript);
}

QString SecurityStore::schemaScriptPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orgs.sql"));
}

// Every access goes through here, so any method can be the first to open the store and can throw
// for a missing file or a failed upgrade.
db::Connection& SecurityStore::connection()
{
    if (!connection_) {
        // Opening a missing SQLite file would create an empty one and hide
        // that the shared folder is wrong.
        const QString file = storeFileOf(connectionString_);
        // A connection string without "Data Source" gives an empty name and is refused too, and so
        // is a folder.
        if (file.isEmpty() || !QFileInfo(file).isFile())
            throw core::Error(QStringLiteral("The security store %1 does not exist.").arg(file));
        auto opened = std::make_unique<db::Connection>(connectionString_);
        database::upgradeDatabase(*opened, schemaScriptPath(), QStringLiteral("security store"));
        // Kept only after the upgrade has returned. If it throws, connection_ stays empty and the
        // next call tries the upgrade again instead of working on an old schema.
        connection_ = std::move(opened);
    }
    // Runs on each call, as the kept connection may have been closed since the last one.
    connection_->ensureOpen();
    return *connection_;
}

bool SecurityStore::hasProfiles()
{
    return db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Orgs")).toLongLong() > 0;
}

std::vector<ProfileHeading> SecurityStore::profileHeadings()
{
    std::vector<ProfileHeading> headings;
    db::Query rows(connection(), QStringLiteral("SELECT DatabaseID, Description FROM Orgs ORDER BY rowid"));
    rows.exec();
    while (rows.next())
        headings.push_back({unscrambleText(rows.text(QStringLiteral("DatabaseID"))),
                            unscrambleText(rows.text(QStringLiteral("Description")))});
    return headings;
}

// The stored identifiers are scrambled and the match ignores case, so the comparison is made here
// and not in SQL. If several rows match, the one with the lowest rowid wins.
std::optional<std::int64_t> SecurityStore::profileRow(const QString& databaseId)
{
    db::Query rows(connection(), QStringLiteral("SELECT rowid, DatabaseID FROM Orgs ORDER BY rowid"));
    rows.exec();
    while (rows.next())
        if (sameInCapitals(unscrambleText(rows.text(QStringLiteral("DatabaseID"))), databaseId))
            return rows.integer(QStringLiteral("rowid"));
    return std::nullopt;
}

std::optional<StoreProfile> SecurityStore::profile(const QString& databaseId, const SecretSeal& seal)
{
    const auto row = profileRow(databaseId);
    if (!row)
        return std::nullopt;
    db::Query found(connection(), QStringLiteral("SELECT * FROM Orgs WHERE rowid = ?"));
    found.exec({*row});
    // The row can be gone by now, since the look-up and this query are separate statements; that
    // counts as not found.
    if (!found.next())
        return std::nullopt;
    StoreProfile profile;
    profile.databaseId = unscrambleText(found.text(QStringLiteral("DatabaseID")));
    profile.databaseType = int(found.integer(QStringLiteral("DatabaseType")));
    profile.description = unscrambleText(found.text(QStringLiteral("Description")));
    profile.serverName = unscrambleText(found.text(QStringLiteral("ServerName")));
    profile.loginName = unscrambleText(found.text(QStringLiteral("UserID")));
    profile.database = unscrambleText(found.text(QStringLiteral("Database")));
    // open throws when the seal has the wrong password, so the caller gets a complete profile or
    // none. Each of the two values needs its own key derivation.
    profile.password = seal.open(found.text(QStringLiteral("Password")));
    profile.connectionString = seal.open(found.text(QStringLiteral("ConnectionString")));
    return profile;
}

// Unseals just the connection string, which costs one key derivation where profile() needs two.
std::optional<QString> SecurityStore::profileConnectionString(const QString& databaseId,
                                                              const SecretSeal& seal)
{
    const auto row = profileRow(databaseId);
    if (!row)
        return std::nullopt;
    const QVariant sealed =
        db::scalar(connection(), QStringLiteral("SELECT ConnectionString FROM Orgs WHERE rowid = ?"), {*row});
    // A row removed since the look-up gives an empty text, which open refuses by throwing.
    return seal.open(sealed.toString());
}

// Adds the profile or replaces the one with the same identifier in any letter case. False comes
// back only when mode is AddOnly and the profile exists.
bool SecurityStore::saveProfile(const StoreProfile& profile, const SecretSeal& seal, SaveMode mode)
{
    // Sealing derives a key per value: do it before the store is locked.
    const QString password = seal.seal(profile.password);
    const QString connectionString = seal.seal(profile.connectionString);
    db::Connection& store = connection();
    db::Transaction transaction(store);
    // Looked up inside the transaction, so that the check for an existing row and the write belong
    // together. The early return below leaves without a commit and has written nothing.
    const auto row = profileRow(profile.databaseId);
    if (row && mode == SaveMode::AddOnly)
        return false;
    // The order must match the column order of both statements below. The identifier is stored in
    // capitals, so "acme" is kept as "ACME".
    const std::vector<db::Value> values = {
        scrambleText(profile.databaseId.toUpper()), profile.databaseType,
        scrambleText(profile.description),          scrambleText(profile.serverName),
        scrambleText(profile.loginName),            password,
        scrambleText(profile.database),             connectionString,
    };
    if (row) {
        std::vector<db::Value> params = values;
        // The rowid is the ninth value, for the WHERE at the end of the UPDATE.
        params.push_back(*row);
        db::execute(store,
                    QStringLiteral("UPDATE Orgs SET DatabaseID = ?, DatabaseType = ?, Description = ?, "
                                   "ServerName = ?, UserID = ?, Password = ?, Database = ?, "
                                   "ConnectionString = ? WHERE rowid = ?"),
                    params);
    } else {
        db::execute(store,
                    QStringLiteral("INSERT INTO Orgs (DatabaseID, DatabaseType, Description, ServerName, "
                                   "UserID, Password, Database, ConnectionString) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    values);
    }
    transaction.commit();
    return true;
}

bool SecurityStore::removeProfile(const QString& databaseId)
{
    db::Connection& store = connection();
    db::Transaction transaction(store);
    const auto row = profileRow(databaseId);
    if (row)
        db::execute(store, QStringLiteral("DELETE FROM Orgs WHERE rowid = ?"), {*row});
    // With no matching row this ends a transaction that changed nothing, and the result is false.
    transaction.commit();
    return row.has_value();
}

std::vector<StoreUser> SecurityStore::users()
{
    std::vector<StoreUser> users;
    // In SQLite * does not include the implicit rowid, so it is named separately for userFrom.
    db::Query rows(connection(), QStringLiteral("SELECT rowid, * FROM Users ORDER BY rowid"));
    rows.exec();
    while (rows.next())
        users.push_back(userFrom(rows));
    return users;
}

// Ignores letter case, unlike userById: "bob" finds "BOB" here. If several match, the lowest rowid
// wins.
std::optional<StoreUser> SecurityStore::userByLoginName(const QString& name)
{
    for (StoreUser& user : users())
        if (sameInCapitals(user.userId, name))
            return std::move(user);
    return std::nullopt;
}

// Exact match after trimming the argument: " Bob " finds "Bob" but not "BOB".
std::optional<StoreUser> SecurityStore::userById(const QString& userId)
{
    const QString wanted = userId.trimmed();
    for (StoreUser& user : users())
        if (user.userId == wanted)
            return std::move(user);
    return std::nullopt;
}

// The rowId in the argument is ignored; SQLite assigns one, which is returned.
std::int64_t SecurityStore::addUser(const StoreUser& user)
{
    db::Query insert(connection(), QStringLiteral("INSERT INTO Users (UserID, UserName, Password, IsAdmin) "
                                                  "VALUES (?, ?, ?, ?)"));
    insert.exec({scrambleText(user.userId), scrambleText(user.userName), user.storedPassword,
                 user.isAdmin ? 1 : 0});
    return insert.lastInsertId();
}

// The row is chosen by rowId, so the user should be one read from this store. UserID is not among
// the columns set, so a changed userId is not written.
void SecurityStore::updateUser(const StoreUser& user)
{
    db::execute(connection(),
                QStringLiteral("UPDATE Users SET UserName = ?, Password = ?, IsAdmin = ? WHERE rowid = ?"),
                {scrambleText(user.userName), user.storedPassword, user.isAdmin ? 1 : 0, user.rowId});
}

// The text is written as it comes; no hashing happens here.
void SecurityStore::setStoredPassword(std::int64_t rowId, const QString& storedPassword)
{
    db::execute(connection(), QStringLiteral("UPDATE Users SET Password = ? WHERE rowid = ?"),
                {storedPassword, rowId});
}

// An empty result means the entry can be saved. Two empty passwords match and pass.
QString SecurityStore::saveUserMessage(const UserEntry& entry)
{
    if (entry.password != entry.verifyPassword)
        return QStringLiteral("Mismatch password and verify password.");
    return {};
}

void SecurityStore::saveUser(const UserEntry& entry)
{
    if (const QString message = saveUserMessage(entry); !message.isEmpty())
        throw core::Error(message);
    // Hashing takes a while: do it before the store is locked.
    const QString hashed = hashPassword(entry.password);
    db::Transaction transaction(connection());
    // A user found here keeps the rowId that updateUser needs, and only the fields of the entry
    // are changed.
    if (std::optional<StoreUser> user = userById(entry.userId)) {
        user->userName = entry.userName;
        // For an existing user an empty password means no change, so a name or the administrator
        // flag can be edited without typing it again.
        if (!entry.password.isEmpty())
            user->storedPassword = hashed;
        user->isAdmin = entry.isAdmin;
        updateUser(*user);
    } else {
        addUser({.userId = entry.userId, .userName = entry.userName, .storedPassword = hashed,
                 .isAdmin = entry.isAdmin});
    }
    // An exception before this point leaves the transaction uncommitted.
    transaction.commit();
}

QString SecurityStore::removeUserMessage(const QString& userId)
{
    if (isBuiltInAccount(userId))
        return QStringLiteral("Administrator can not be deleted.");
    return {};
}

// Throws for a built-in account before the store is read. False means that no user has exactly
// this name, and then nothing is deleted.
bool SecurityStore::removeUser(const QString& userId)
{
    if (const QString message = removeUserMessage(userId); !message.isEmpty())
        throw core::Error(message);
    const std::optional<StoreUser> user = userById(userId);
    if (user)
        db::execute(connection(), QStringLiteral("DELETE FROM Users WHERE rowid = ?"), {user->rowId});
    return user.has_value();
}

}  // namespace security
