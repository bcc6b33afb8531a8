#include "security/secret_seal.h"

#include "core/error.h"
#include "security/sodium_init.h"

#include <sodium.h>

#include <array>

namespace security {

namespace {

const QString prefix = QStringLiteral("sb1$");

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

Key deriveKey(const QString& storePassword, const unsigned char* salt)
{
    const QByteArray secret = storePassword.toUtf8();
    Key key{};
    if (crypto_pwhash(key.data(), key.size(), secret.constData(), quint64(secret.size()), salt,
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw core::Error(QStringLiteral("The profile key could not be derived (out of memory)."));
    return key;
}

core::Error unreadable()
{
    return core::Error(QStringLiteral(
        "The profile's secrets cannot be read: the setting SecurityStorePassword is not the one "
        "they were stored with."));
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
    QByteArray packed(int(crypto_pwhash_SALTBYTES + crypto_secretbox_NONCEBYTES +
                          crypto_secretbox_MACBYTES) + message.size(),
                      Qt::Uninitialized);
    auto* salt = reinterpret_cast<unsigned char*>(packed.data());
    auto* nonce = salt + crypto_pwhash_SALTBYTES;
    auto* box = nonce + crypto_secretbox_NONCEBYTES;
    randombytes_buf(salt, crypto_pwhash_SALTBYTES);
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    Key key = deriveKey(storePassword_, salt);
    crypto_secretbox_easy(box, reinterpret_cast<const unsigned char*>(message.constData()),
                          quint64(message.size()), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    return prefix + QString::fromLatin1(packed.toBase64());
}

QString SecretSeal::open(const QString& sealed) const
{
    ensureSodium();
    if (!isSealed(sealed))
        throw unreadable();
    const QByteArray packed = QByteArray::fromBase64(sealed.mid(prefix.size()).toLatin1());
    const int header = int(crypto_pwhash_SALTBYTES + crypto_secretbox_NONCEBYTES);
    if (packed.size() < header + int(crypto_secretbox_MACBYTES))
        throw unreadable();
    const auto* salt = reinterpret_cast<const unsigned char*>(packed.constData());
    const auto* nonce = salt + crypto_pwhash_SALTBYTES;
    const auto* box = salt + header;
    const qsizetype boxSize = packed.size() - header;
    QByteArray message(boxSize - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    Key key = deriveKey(storePassword_, salt);
    const int opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                                  box, quint64(boxSize), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    if (opened != 0)
        throw unreadable();
    return QString::fromUtf8(message);
}

}  // namespace security
