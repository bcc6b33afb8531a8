/*
 * Pins down what a stored password entry may look like and which passwords it matches. New entries
 * are salted Argon2id text, while old scrambled entries and empty ones must still be understood by
 * the same checkPassword(). The cost is chosen when an entry is written and read back from the
 * entry when it is checked, within the costs that hashPassword() itself uses.
 */
#include "security/password_hash.h"
#include "security/text_scramble.h"

#include <gtest/gtest.h>

using security::checkPassword;
using security::hashPassword;

TEST(PasswordHash, HashedEntryIsPrintableArgon2idText)
{
    const QString entry = hashPassword(QStringLiteral("secret"));
    EXPECT_TRUE(entry.startsWith(QStringLiteral("$argon2id$")));
    for (QChar c : entry)
        EXPECT_GE(c.unicode(), 32);
}

TEST(PasswordHash, ProductionHashesUseTheInteractiveCost)
{
    // The test program runs with the fast setting on, so it is removed for this one hash and put
    // back at once for the tests that follow. The check below then runs under the fast setting on
    // a full-cost entry.
    const QByteArray saved = qgetenv("KESTRIX_FAST_PASSWORD_HASH");
    qunsetenv("KESTRIX_FAST_PASSWORD_HASH");
    const QString entry = hashPassword(QStringLiteral("secret"));
    qputenv("KESTRIX_FAST_PASSWORD_HASH", saved);
    EXPECT_TRUE(entry.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << entry.toStdString();
    // An entry made at one cost checks at any setting.
    EXPECT_TRUE(checkPassword(entry, QStringLiteral("secret")));
}

TEST(PasswordHash, CheckAcceptsOnlyTheSamePassword)
{
    const QString entry = hashPassword(QStringLiteral("Secret1"));
    EXPECT_TRUE(checkPassword(entry, QStringLiteral("Secret1")));
    EXPECT_FALSE(checkPassword(entry, QStringLiteral("secret1")));
    EXPECT_FALSE(checkPassword(entry, QString()));
}

TEST(PasswordHash, SamePasswordGivesDifferentEntries)
{
    const QString first = hashPassword(QStringLiteral("shared"));
    const QString second = hashPassword(QStringLiteral("shared"));
    // Each entry carries its own random salt, so equal passwords cannot be recognised by comparing
    // entries. A check has to go through checkPassword().
    EXPECT_NE(first, second);
    EXPECT_TRUE(checkPassword(first, QStringLiteral("shared")));
    EXPECT_TRUE(checkPassword(second, QStringLiteral("shared")));
}

TEST(PasswordHash, EmptyPasswordHashes)
{
    const QString entry = hashPassword(QString());
    EXPECT_TRUE(checkPassword(entry, QString()));
    EXPECT_FALSE(checkPassword(entry, QStringLiteral(" ")));
}

TEST(PasswordHash, OldScrambledEntriesStillMatchExactly)
{
    const QString old = security::scrambleText(QStringLiteral("OldPass"));
    EXPECT_TRUE(checkPassword(old, QStringLiteral("OldPass")));
    EXPECT_FALSE(checkPassword(old, QStringLiteral("oldpass")));
}

TEST(PasswordHash, EmptyEntryMatchesOnlyTheEmptyPassword)
{
    // An entry without text stands for a user without a password; it does not let every password
    // in.
    EXPECT_TRUE(checkPassword(QString(), QString()));
    EXPECT_FALSE(checkPassword(QString(), QStringLiteral("x")));
}

TEST(PasswordHash, DamagedHashNeverMatches)
{
    QString entry = hashPassword(QStringLiteral("pw"));
    // The cut shortens the hash at the end of the entry while its beginning still looks valid.
    entry.chop(4);
    EXPECT_FALSE(checkPassword(entry, QStringLiteral("pw")));
    // Text in no known form is not compared as a plain password, even when both sides are equal.
    EXPECT_FALSE(checkPassword(QStringLiteral("not a hash"), QStringLiteral("not a hash")));
}

TEST(PasswordHash, AnEntryAskingForACostNeverWrittenIsRefusedUncomputed)
{
    const QString entry = hashPassword(QStringLiteral("pw"));
    ASSERT_TRUE(entry.contains(QStringLiteral("$m=8,t=1,")) || entry.contains(QStringLiteral("$m=65536,t=2,")))
        << entry.toStdString();
    // The entry starts with '$', so field 0 is empty, 1 is the algorithm, 2 the version and 3 the
    // cost, for example "m=65536,t=2,p=1".
    const QString cost = entry.section(u'$', 3, 3);
    // Only the cost pairs that hashPassword() writes are accepted, so even t=3 instead of 2, or
    // twice the memory, is refused. The first entry asks for over four billion passes, which would
    // not finish in reasonable time if the check computed the hash before looking at the cost.
    for (const char* tampered : {"m=8,t=4294967295,p=1", "m=4194304,t=1,p=1", "m=65536,t=3,p=1", "m=131072,t=2,p=1"}) {
        QString asked = entry;
        asked.replace(cost, QLatin1String(tampered));
        EXPECT_FALSE(checkPassword(asked, QStringLiteral("pw"))) << tampered;
    }
}
