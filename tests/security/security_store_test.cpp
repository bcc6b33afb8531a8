/*
 * Exercises security::SecurityStore, which keeps database profiles in the Orgs table and accounts
 * in the Users table of one SQLite file. The fixture creates that file in a temporary folder
 * before each test; the tests work through store_ and use a second, raw connection where the
 * stored form matters. Profiles are saved and read with a seal that protects their secrets, while
 * accounts carry a password hash. The SecurityStoreFile tests build their own environment, because
 * they are about the file's absence, creation and permissions.
 */
#include "security_test_environment.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "security/password_hash.h"
#include "security/secret_seal.h"
#include "security/security_store.h"
#include "security/text_scramble.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using SaveMode = security::SecurityStore::SaveMode;
using security::SecurityStore;
using security::StoreProfile;
using security_test::SecurityTestEnvironment;

namespace {

class SecurityStoreTest : public testing::Test {
protected:
    // store_ is constructed before SetUp() runs, so a SecurityStore must be constructible while
    // its file does not exist yet.
    void SetUp() override { environment_.createStore(); }

    StoreProfile profile(const QString& id, const QString& description) const
    {
        StoreProfile p;
        p.databaseId = id;
        p.databaseType = 0;
        p.description = description;
        p.serverName = QStringLiteral("db.example");
        p.loginName = QStringLiteral("kestrix");
        // The semicolon, equals sign and quotes have a meaning in connection strings, so a round
        // trip shows that they come back unchanged.
        p.password = QStringLiteral("p;w=\"x\"");
        p.database = QStringLiteral("company");
        p.connectionString = QStringLiteral("Provider=PostgreSQL;Data Source=db.example");
        return p;
    }

    // Reads a column as it lies in the file, without the decoding store_ does. The queries used
    // here have no WHERE clause and so rely on the test having saved a single profile.
    QVariant rawField(const QString& sql)
    {
        db::Connection raw(environment_.storeConnectionString());
        raw.open();
        return db::scalar(raw, sql);
    }

    // The order of these members matters: store_ is initialised from environment_, which must
    // therefore be declared first.
    SecurityTestEnvironment environment_;
    security::SecretSeal seal_{QStringLiteral("test store key")};
    SecurityStore store_{environment_.storeConnectionString()};
};

TEST_F(SecurityStoreTest, ProfileFieldsAreStoredScrambledAndSecretsSealed)
{
    ASSERT_TRUE(store_.saveProfile(profile(QStringLiteral("demo"), QStringLiteral("Demo Ltd.")), seal_,
                                   SaveMode::AddOnly));
    // The id was saved as "demo" and is stored in upper case under the scrambling, so it
    // unscrambles to "DEMO".
    const QString storedId = rawField(QStringLiteral("SELECT DatabaseID FROM Orgs")).toString();
    EXPECT_EQ(security::unscrambleText(storedId), QStringLiteral("DEMO"));
    const QString storedPassword = rawField(QStringLiteral("SELECT Password FROM Orgs")).toString();
    EXPECT_TRUE(security::SecretSeal::isSealed(storedPassword));
    // The server name must not be found in the stored text, which shows that the connection string
    // is not kept in plain form.
    EXPECT_FALSE(rawField(QStringLiteral("SELECT ConnectionString FROM Orgs")).toString().contains(u"db.example"));
    EXPECT_EQ(rawField(QStringLiteral("SELECT DatabaseType FROM Orgs")).toInt(), 0);

    // The lookup uses a third spelling, "Demo", and still finds the profile; the id comes back in
    // upper case, not as typed.
    const auto loaded = store_.profile(QStringLiteral("Demo"), seal_);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->databaseId, QStringLiteral("DEMO"));
    EXPECT_EQ(loaded->description, QStringLiteral("Demo Ltd."));
    EXPECT_EQ(loaded->serverName, QStringLiteral("db.example"));
    EXPECT_EQ(loaded->loginName, QStringLiteral("kestrix"));
    EXPECT_EQ(loaded->password, QStringLiteral("p;w=\"x\""));
    EXPECT_EQ(loaded->database, QStringLiteral("company"));
    EXPECT_EQ(store_.profileConnectionString(QStringLiteral("demo"), seal_),
              QStringLiteral("Provider=PostgreSQL;Data Source=db.example"));
}

TEST_F(SecurityStoreTest, SecretsNeedTheStorePasswordTheyWereSealedWith)
{
    store_.saveProfile(profile(QStringLiteral("A"), QStringLiteral("A")), seal_, SaveMode::AddOnly);
    // A seal made from another password must raise an error and not hand back unusable text as a
    // connection string.
    EXPECT_THROW(store_.profileConnectionString(QStringLiteral("A"), security::SecretSeal(QStringLiteral("other"))),
                 core::Error);
}

TEST_F(SecurityStoreTest, AddOnlyNeverOverwritesAndReplaceRewritesTheFirstMatch)
{
    EXPECT_TRUE(store_.saveProfile(profile(QStringLiteral("A"), QStringLiteral("First")), seal_, SaveMode::AddOnly));
    EXPECT_TRUE(store_.saveProfile(profile(QStringLiteral("B"), QStringLiteral("Second")), seal_, SaveMode::AddOnly));
    // "a" names the same profile as "A", so AddOnly reports false and leaves the row alone.
    // AddOrReplace below then rewrites it: the count stays 2, A keeps its first place and B is
    // untouched.
    EXPECT_FALSE(store_.saveProfile(profile(QStringLiteral("a"), QStringLiteral("Intruder")), seal_, SaveMode::AddOnly));
    EXPECT_TRUE(store_.saveProfile(profile(QStringLiteral("a"), QStringLiteral("Renamed")), seal_,
                                   SaveMode::AddOrReplace));
    const auto headings = store_.profileHeadings();
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_EQ(headings[0].databaseId, QStringLiteral("A"));
    EXPECT_EQ(headings[0].description, QStringLiteral("Renamed"));
    EXPECT_EQ(headings[1].description, QStringLiteral("Second"));
}

TEST_F(SecurityStoreTest, RemoveTakesTheFirstProfileWhoseIdMatchesInAnyCase)
{
    EXPECT_FALSE(store_.hasProfiles());
    store_.saveProfile(profile(QStringLiteral("X"), QStringLiteral("One")), seal_, SaveMode::AddOnly);
    store_.saveProfile(profile(QStringLiteral("Y"), QStringLiteral("Two")), seal_, SaveMode::AddOnly);
    EXPECT_TRUE(store_.hasProfiles());
    EXPECT_TRUE(store_.removeProfile(QStringLiteral("x")));
    // The first call already took the only match, so a repeated removal reports false and must
    // leave Y in place.
    EXPECT_FALSE(store_.removeProfile(QStringLiteral("x")));
    const auto headings = store_.profileHeadings();
    ASSERT_EQ(headings.size(), 1u);
    EXPECT_EQ(headings[0].databaseId, QStringLiteral("Y"));
}

// A scrambled value may end in the character of code 0.
TEST_F(SecurityStoreTest, KeyCodeZeroSurvivesTheStore)
{
    db::Connection raw(environment_.storeConnectionString());
    raw.open();
    // Fixed keys, one of them 0, make the scrambled text the same on every run.
    const QString stored = security::scrambleText(QStringLiteral("NULUSER"), security::ScrambleKeys{4, 0});
    // Inserted over the raw connection so that the scrambled text reaches the table exactly as
    // built. It serves as both id and name, so both decode to NULUSER.
    db::execute(raw, QStringLiteral("INSERT INTO Users (UserID, UserName, Password, IsAdmin) VALUES (?, ?, ?, 0)"),
                {stored, stored, security::hashPassword(QStringLiteral("x"))});
    // Comparing the whole string would reveal a value cut short at a zero character on its way in
    // or out.
    EXPECT_EQ(db::scalar(raw, QStringLiteral("SELECT UserID FROM Users")).toString(), stored);
    const auto user = store_.userById(QStringLiteral("NULUSER"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userName, QStringLiteral("NULUSER"));
}

// The environment names this account "Clerk (test)", so a hit for "CLERK" shows that the login
// name is compared with the id, in any case. userById() is stricter about case but ignores spaces
// around the id.
TEST_F(SecurityStoreTest, UserLookupsByLoginNameAndById)
{
    environment_.addUser(QStringLiteral("Clerk"), QStringLiteral("pw"));
    EXPECT_TRUE(store_.userByLoginName(QStringLiteral("CLERK")));
    EXPECT_TRUE(store_.userByLoginName(QStringLiteral("clerk")));
    EXPECT_FALSE(store_.userById(QStringLiteral("CLERK")));
    EXPECT_TRUE(store_.userById(QStringLiteral("  Clerk ")));
}

TEST_F(SecurityStoreTest, UserRowsAreRewrittenAndRemoved)
{
    const auto rowId = environment_.addUser(QStringLiteral("SALES"), QStringLiteral("one"));
    auto user = store_.userById(QStringLiteral("SALES"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->rowId, rowId);
    EXPECT_FALSE(user->isAdmin);
    user->userName = QStringLiteral("Sales Desk");
    user->isAdmin = true;
    // updateUser() is given the row as read, with a new name and admin flag; the password is
    // changed separately by row id.
    store_.updateUser(*user);
    store_.setStoredPassword(rowId, security::hashPassword(QStringLiteral("two")));
    // user still holds the old hash in memory, so the row has to be read again before the password
    // is checked.
    user = store_.userById(QStringLiteral("SALES"));
    EXPECT_EQ(user->userName, QStringLiteral("Sales Desk"));
    EXPECT_TRUE(user->isAdmin);
    EXPECT_TRUE(security::checkPassword(user->storedPassword, QStringLiteral("two")));
    EXPECT_TRUE(store_.removeUser(QStringLiteral(" SALES")));
    EXPECT_FALSE(store_.userById(QStringLiteral("SALES")));
    EXPECT_FALSE(store_.removeUser(QStringLiteral("SALES")));
}

TEST_F(SecurityStoreTest, SavingAUserAddsItOrRewritesItKeepingAnUntypedPassword)
{
    // The fields are id, name, password, repeated password and admin flag, in that order.
    store_.saveUser({QStringLiteral("CLERK"), QStringLiteral("Clerk"), QStringLiteral("pw"), QStringLiteral("pw"), false});
    auto user = store_.userById(QStringLiteral("CLERK"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userName, QStringLiteral("Clerk"));
    EXPECT_FALSE(user->isAdmin);
    EXPECT_TRUE(security::checkPassword(user->storedPassword, QStringLiteral("pw")));

    // The trailing space is ignored, so this rewrites CLERK and the count stays 1. Two empty
    // passwords mean none was typed, and the old hash stays valid while name and admin flag
    // change.
    store_.saveUser({QStringLiteral("CLERK "), QStringLiteral("Counter Clerk"), {}, {}, true});
    ASSERT_EQ(store_.users().size(), 1u);
    user = store_.userById(QStringLiteral("CLERK"));
    EXPECT_EQ(user->userName, QStringLiteral("Counter Clerk"));
    EXPECT_TRUE(user->isAdmin);
    EXPECT_TRUE(security::checkPassword(user->storedPassword, QStringLiteral("pw")));

    store_.saveUser({QStringLiteral("CLERK"), QStringLiteral("Counter Clerk"), QStringLiteral("new"),
                     QStringLiteral("new"), true});
    EXPECT_TRUE(security::checkPassword(store_.userById(QStringLiteral("CLERK"))->storedPassword, QStringLiteral("new")));

    // A new account has no earlier password to keep, so leaving it out stores a hash that the
    // empty password matches.
    store_.saveUser({QStringLiteral("TEMP"), {}, {}, {}, false});
    EXPECT_TRUE(security::checkPassword(store_.userById(QStringLiteral("TEMP"))->storedPassword, QString()));
}

TEST_F(SecurityStoreTest, MismatchedPasswordsAreRefusedAndWriteNothing)
{
    const security::UserEntry entry{QStringLiteral("CLERK"), {}, QStringLiteral("a"), QStringLiteral("b"), false};
    // The message can be asked for without a store. saveUser() makes the check itself as well, so
    // a caller that skips the question still gets an error and no row.
    EXPECT_EQ(SecurityStore::saveUserMessage(entry), QStringLiteral("Mismatch password and verify password."));
    EXPECT_THROW(store_.saveUser(entry), core::Error);
    EXPECT_TRUE(store_.users().empty());
}

TEST_F(SecurityStoreTest, TheBuiltInAccountsAreNeverDeleted)
{
    environment_.addUser(QStringLiteral("ADMIN"), QStringLiteral("x"));
    environment_.addUser(QStringLiteral("KESTRIX"), QStringLiteral("x"));
    // Ids differing in case are separate rows, which is why three accounts are expected at the
    // end.
    environment_.addUser(QStringLiteral("admin"), QStringLiteral("x"));
    for (const QString& id : {QStringLiteral("ADMIN"), QStringLiteral("KESTRIX"), QStringLiteral(" admin "),
                              QStringLiteral("Kestrix")}) {
        EXPECT_EQ(SecurityStore::removeUserMessage(id), QStringLiteral("Administrator can not be deleted."));
        // EXPECT_THROW would check only the type of the error; the try block also allows its text
        // to be compared. ADD_FAILURE() is reached only when nothing was thrown.
        try {
            store_.removeUser(id);
            ADD_FAILURE() << id.toStdString() << " was not refused";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), QStringLiteral("Administrator can not be deleted."));
        }
    }
    EXPECT_EQ(store_.users().size(), 3u);
    // The whole id is compared, so ADMINS, which merely begins like a built-in name, gets no
    // refusal.
    EXPECT_EQ(SecurityStore::removeUserMessage(QStringLiteral("ADMINS")), QString());
}

TEST(SecurityStoreFile, AMissingStoreIsReportedAndNotCreated)
{
    SecurityTestEnvironment environment;
    SecurityStore store(environment.storeConnectionString());
    // Constructing the store raises no error; the first question to it does. Asking must not leave
    // a new file behind either.
    EXPECT_THROW(store.hasProfiles(), core::Error);
    EXPECT_FALSE(QFileInfo::exists(environment.storeFile()));
}

TEST(SecurityStoreFile, ANewStoreHoldingPasswordHashesIsReadableByItsOwnerOnly)
{
    SecurityTestEnvironment environment;
    environment.createStore();
    // Only the read and write bits of group and others are tested, so the owner's own bits may be
    // anything.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(environment.storeFile()) & others, QFileDevice::Permissions());
}

TEST(SecurityStoreFile, CreateRefusesAnExistingStore)
{
    SecurityTestEnvironment environment;
    environment.createStore();
    // A second create() on the same path must throw, since replacing the file would lose the
    // accounts and profiles in it.
    EXPECT_THROW(environment.createStore(), core::Error);
}

}  // namespace
