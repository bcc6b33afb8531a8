/*
 * Pins down the stored form of scrambled text: a key character in front, a key character at the
 * end and the shifted text between them. Because both keys travel with the text, reading back
 * needs no other input. Fixed keys check the format itself, random keys check lengths and ranges,
 * and a run over the whole key range checks the way back.
 */
#include "security/text_scramble.h"

#include <gtest/gtest.h>

using security::ScrambleKeys;
using security::scrambleText;
using security::unscrambleText;

TEST(TextScramble, WorkedExampleWithFixedKeys)
{
    const QString stored = scrambleText(QStringLiteral("abc"), ScrambleKeys{3, 1});
    // The middle is the text reversed with each code raised by k1 - k2 = 3 - 1 = 2: c (99) becomes
    // e (101), b becomes d and a becomes c.
    EXPECT_EQ(stored, QString(QChar(3)) + QStringLiteral("edc") + QChar(1));
    EXPECT_EQ(unscrambleText(stored), QStringLiteral("abc"));
}

TEST(TextScramble, EmptyTextTakesTwoCharacters)
{
    const QString stored = scrambleText(QString());
    EXPECT_EQ(stored.size(), 2);
    EXPECT_EQ(unscrambleText(stored), QString());
}

TEST(TextScramble, StoredFormHasKeyCharactersAtBothEnds)
{
    for (int round = 0; round < 200; ++round) {
        const QString stored = scrambleText(QStringLiteral("Kestrix Ltd."));
        ASSERT_EQ(stored.size(), 14);
        EXPECT_GE(stored.front().unicode(), 1);
        EXPECT_LE(stored.front().unicode(), 15);
        EXPECT_LE(stored.back().unicode(), 10);
    }
}

TEST(TextScramble, KeyCodeZeroAtTheEndReadsAsNoShiftBack)
{
    const QString stored = scrambleText(QStringLiteral("Admin"), ScrambleKeys{7, 0});
    EXPECT_EQ(stored.back().unicode(), 0);
    EXPECT_EQ(unscrambleText(stored), QStringLiteral("Admin"));
}

TEST(TextScramble, ShortStoredTexts)
{
    EXPECT_EQ(unscrambleText(QString()), QString());
    // One character cannot hold two keys, so it comes back unchanged.
    EXPECT_EQ(unscrambleText(QStringLiteral("x")), QStringLiteral("x"));
}

// Every pair of keys must read back every text the windows can take,
// including characters whose shifted code falls outside the plain range.
TEST(TextScramble, RoundTripsForEveryKeyPair)
{
    // Shifts run from 1 - 10 = -9 to 15 - 0 = 15, so code 0 can fall below zero and 0xFFFF can
    // pass the 16-bit end. 0xD7FF and 0xE000 border the surrogates, and the last text contains
    // surrogate pairs, whose halves the reversal swaps.
    const QString texts[] = {
        QStringLiteral("abc"),
        QStringLiteral("Provider=SQLite;Data Source=/srv/kestrix/company.db"),
        QString(QChar(0)) + QChar(5) + QChar(9) + QStringLiteral(" tab\tend"),
        QString::fromUtf8("Çay Ödemesi ß ÿ €"),
        QString(QChar(0xD7FF)) + QChar(0xE000) + QChar(0xFFFF),
        QString::fromUcs4(U"\U0010FFFF\U0001F600x"),
    };
    for (int k1 = 1; k1 <= 15; ++k1)
        for (int k2 = 0; k2 <= 10; ++k2)
            for (const QString& text : texts) {
                const QString stored = scrambleText(text, ScrambleKeys{k1, k2});
                ASSERT_EQ(unscrambleText(stored), text) << "k1 " << k1 << " k2 " << k2;
            }
}

TEST(TextScramble, RandomKeysStayInRange)
{
    bool sawSeven = false;
    for (int round = 0; round < 2000; ++round) {
        const ScrambleKeys keys = security::randomScrambleKeys();
        ASSERT_GE(keys.k1, 1);
        ASSERT_LE(keys.k1, 15);
        ASSERT_GE(keys.k2, 0);
        ASSERT_LE(keys.k2, 10);
        sawSeven = sawSeven || keys.k1 == 7;
    }
    EXPECT_TRUE(sawSeven);
}
