/*
 * Makes and checks stored password entries. The first character decides the way of checking: low
 * codes are unscrambled and compared, the rest go to libsodium.
 */
#include "security/password_hash.h"

#include "core/error.h"
#include "security/hash_cost.h"
#include "security/sodium_init.h"
#include "security/text_scramble.h"

#include <sodium.h>

namespace security {

namespace {

bool isHashedForm(const QString& entry)
{
    return !entry.isEmpty() && entry.front().unicode() >= 32;
}

// The library returns 0 when the entry's parameters equal the given cost. A malformed entry gives
// a nonzero result for each cost and is refused too.
bool hasWrittenCost(const QByteArray& entry)
{
    for (const HashCost cost : writtenCosts()) {
        if (crypto_pwhash_str_needs_rehash(entry.constData(), cost.operations, cost.memoryBytes) == 0)
            return true;
    }
    return false;
}

}  // namespace

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray secret = password.toUtf8();
    const HashCost cost = hashCost();
    // The size includes the closing zero, which fromLatin1() needs to find the end.
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hashed, secret.constData(), quint64(secret.size()), cost.operations,
                          cost.memoryBytes) != 0)
        throw core::Error(QStringLiteral("The password could not be hashed (out of memory)."));
    return QString::fromLatin1(hashed);
}

bool checkPassword(const QString& storedEntry, const QString& typed)
{
    if (!isHashedForm(storedEntry))
        return unscrambleText(storedEntry) == typed;
    ensureSodium();
    const QByteArray entry = storedEntry.toLatin1();
    // Checked before verifying, because the entry's own parameters set how much time and memory
    // the verification takes.
    if (!hasWrittenCost(entry))
        return false;
    const QByteArray secret = typed.toUtf8();
    // The library recomputes the hash with the entry's salt and parameters
    // and compares the two in constant time.
    return crypto_pwhash_str_verify(entry.constData(), secret.constData(),
                                    quint64(secret.size())) == 0;
}

}  // namespace security
