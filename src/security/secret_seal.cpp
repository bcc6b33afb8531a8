/*
 * Seals a text under a key derived from the store password and opens it again. Each sealed text
 * carries its own derivation cost, salt and nonce, so opening needs nothing but the text and the
 * password. seal and open share one byte layout and deriveKey, and a change to either must be made
 * on both sides. Both call ensureSodium before any other libsodium function.
 */
#include "security/secret_seal.h"

#include "core/error.h"
#include "security/hash_cost.h"
#include "security/sodium_init.h"

#include <QtEndian>

#include <sodium.h>

#include <array>

namespace security {

namespace {

const QString prefix = QStringLiteral("sb1$");

// Packed layout: operations and memory (KiB) as two big-endian 32-bit
// numbers, then salt, nonce and the box (MAC and cipher text).
constexpr int costBytes = 8;
// With libsodium's 16-byte salt and 24-byte nonce this is 8 + 16 + 24 = 48 bytes, and the box
// starts at byte 48.
constexpr int headerBytes = costBytes + int(crypto_pwhash_SALTBYTES) + int(crypto_secretbox_NONCEBYTES);

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

core::Error unreadable()
{
    return core::Error(QStringLiteral(
        "The profile's secrets cannot be read: the setting SecurityStorePassword is not the one "
        "they were stored with."));
}

// The same password, salt and cost give the same key again, which is what lets open undo seal. The
// cost is checked first because open takes it from the stored text: numbers from a damaged text
// must not decide how much time and memory the derivation uses.
Key deriveKey(const QString& storePassword, const unsigned char* salt, HashCost cost)
{
    if (!isWrittenCost(cost))
        throw core::Error(QStringLiteral(
            "The profile's secrets cannot be read: they are not sealed in a form this program writes."));
    const QByteArray secret = storePassword.toUtf8();
    Key key{};
    if (crypto_pwhash(key.data(), key.size(), secret.constData(), quint64(secret.size()), salt,
                      cost.operations, cost.memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw core::Error(QStringLiteral("The profile key could not be derived (out of memory)."));
    return key;
}

}  // namespace

SecretSeal::SecretSeal(QString storePassword) : storePassword_(std::move(storePassword)) {}

bool SecretSeal::isSealed(const QString& text)
{
    return text.startsWith(prefix);
}

QString SecretSeal::seal(const QString& plain) const
{
    ensureSodium();
    const QByteArray message = plain.toUtf8();
    const HashCost cost = hashCost();
    QByteArray packed(headerBytes + int(crypto_secretbox_MACBYTES) + message.size(), Qt::Uninitialized);
    auto* bytes = reinterpret_cast<unsigned char*>(packed.data());
    qToBigEndian(quint32(cost.operations), bytes);
    // Memory is kept in KiB, so 67108864 bytes are written as 65536 and open multiplies them back.
    // A cost that is not a multiple of 1024 would come back smaller and give another key.
    qToBigEndian(quint32(cost.memoryBytes / 1024), bytes + 4);
    auto* salt = bytes + costBytes;
    auto* nonce = salt + crypto_pwhash_SALTBYTES;
    // A fresh salt and nonce for each call make two seals of the same text differ, so sealed texts
    // cannot be compared to find equal secrets.
    randombytes_buf(salt, crypto_pwhash_SALTBYTES);
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    Key key = deriveKey(storePassword_, salt, cost);
    crypto_secretbox_easy(bytes + headerBytes, reinterpret_cast<const unsigned char*>(message.constData()),
                          quint64(message.size()), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    return prefix + QString::fromLatin1(packed.toBase64());
}

QString SecretSeal::open(const QString& sealed) const
{
    ensureSodium();
    if (!isSealed(sealed))
        throw unreadable();
    // fromBase64 skips characters outside its alphabet by default, so damage shows only at the
    // length check, the cost check or the MAC.
    const QByteArray packed = QByteArray::fromBase64(sealed.mid(prefix.size()).toLatin1());
    // The minimum is 48 + 16 = 64 bytes, the size that sealing an empty text gives; such a value
    // opens as an empty string.
    if (packed.size() < headerBytes + int(crypto_secretbox_MACBYTES))
        throw unreadable();
    const auto* bytes = reinterpret_cast<const unsigned char*>(packed.constData());
    const HashCost cost{qFromBigEndian<quint32>(bytes), std::size_t(qFromBigEndian<quint32>(bytes + 4)) * 1024};
    const auto* salt = bytes + costBytes;
    const auto* nonce = salt + crypto_pwhash_SALTBYTES;
    const qsizetype boxSize = packed.size() - headerBytes;
    QByteArray message(boxSize - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    Key key = deriveKey(storePassword_, salt, cost);
    const int opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                                  bytes + headerBytes, quint64(boxSize), nonce, key.data());
    // The key is wiped before the result is looked at, so that it happens on failure too.
    sodium_memzero(key.data(), key.size());
    // A wrong password and an altered box both fail the MAC check and cannot be told apart here.
    if (opened != 0)
        throw unreadable();
    return QString::fromUtf8(message);
}

}  // namespace security
