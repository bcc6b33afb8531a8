/*
 * Checks that a text sealed under a store password can be opened again with that password, and
 * that other passwords, damaged values and unknown costs end in core::Error. A sealed value is
 * "sb1$" followed by base64, and the packed bytes begin with the two cost figures. The tests take
 * that form apart to change single bytes and then pass it back to open().
 */
#include "security/secret_seal.h"

#include "core/error.h"

#include <QtEndian>

#include <gtest/gtest.h>

using security::SecretSeal;

TEST(SecretSeal, OpensWhatItSealed)
{
    const SecretSeal seal(QStringLiteral("store password"));
    const QString plain = QStringLiteral("Provider=PostgreSQL;Password=\"a;b\"");
    const QString sealed = seal.seal(plain);
    EXPECT_TRUE(SecretSeal::isSealed(sealed));
    EXPECT_FALSE(sealed.contains(QStringLiteral("Password")));
    EXPECT_EQ(seal.open(sealed), plain);
    // An empty text must survive the round trip too.
    EXPECT_EQ(seal.open(seal.seal(QString())), QString());
}

TEST(SecretSeal, ValuesSealedAtTheProductionCostStillOpen)
{
    const QByteArray saved = qgetenv("KESTRIX_FAST_PASSWORD_HASH");
    qunsetenv("KESTRIX_FAST_PASSWORD_HASH");
    const SecretSeal seal(QStringLiteral("k"));
    const QString sealed = seal.seal(QStringLiteral("secret"));
    // The value is sealed with the variable unset and opened with it restored, so open() has to
    // take the cost from the value and not from the current setting.
    qputenv("KESTRIX_FAST_PASSWORD_HASH", saved);
    EXPECT_EQ(seal.open(sealed), QStringLiteral("secret"));
}

TEST(SecretSeal, SameTextSealsDifferently)
{
    const SecretSeal seal(QStringLiteral("k"));
    // Equal texts give different results, so sealed values cannot be compared to see whether their
    // contents match.
    EXPECT_NE(seal.seal(QStringLiteral("x")), seal.seal(QStringLiteral("x")));
}

TEST(SecretSeal, RefusesAnotherStorePasswordOrDamagedText)
{
    const QString sealed = SecretSeal(QStringLiteral("right")).seal(QStringLiteral("secret"));
    EXPECT_THROW(SecretSeal(QStringLiteral("wrong")).open(sealed), core::Error);
    const SecretSeal seal(QStringLiteral("right"));
    // One flipped bit of the box.
    QByteArray packed = QByteArray::fromBase64(sealed.mid(4).toLatin1());
    packed[packed.size() - 1] = char(packed[packed.size() - 1] ^ 1);
    EXPECT_THROW(seal.open(QStringLiteral("sb1$") + QString::fromLatin1(packed.toBase64())), core::Error);
    EXPECT_THROW(seal.open(QStringLiteral("plain text")), core::Error);
    // This has the right prefix, but four base64 characters give three bytes, fewer than the eight
    // the cost figures take.
    EXPECT_THROW(seal.open(QStringLiteral("sb1$AAAA")), core::Error);
}

TEST(SecretSeal, RefusesUnopenedAValueAskingForACostNeverWritten)
{
    const SecretSeal seal(QStringLiteral("right"));
    const QByteArray packed = QByteArray::fromBase64(seal.seal(QStringLiteral("secret")).mid(4).toLatin1());
    struct Cost {
        quint32 operations;
        quint32 memoryKiB;
    };
    // Operations and memory (KiB) lead the packed value, big-endian.
    for (const Cost cost : {Cost{0xFFFFFFFFu, 8}, Cost{1, 0xFFFFFFFFu}, Cost{2, 4 * 1024 * 1024}, Cost{3, 65536},
                            Cost{1, 16}, Cost{0, 0}}) {
        // Each case starts from a fresh copy, with operations in bytes 0 to 3 and memory in bytes
        // 4 to 7.
        QByteArray tampered = packed;
        qToBigEndian(cost.operations, tampered.data());
        qToBigEndian(cost.memoryKiB, tampered.data() + 4);
        try {
            seal.open(QStringLiteral("sb1$") + QString::fromLatin1(tampered.toBase64()));
            ADD_FAILURE() << cost.operations << " operations, " << cost.memoryKiB << " KiB opened";
        } catch (const core::Error& error) {
            // The wording matters: a changed cost would also yield a wrong key and fail to open,
            // but only after the work had been done. This message shows that the cost itself was
            // refused.
            EXPECT_TRUE(error.description().contains(QStringLiteral("not sealed in a form this program writes")))
                << error.description().toStdString();
        }
    }
}
