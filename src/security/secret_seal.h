#pragma once

#include <QString>

namespace security {

// Seals the secrets of a company profile (its database password and its
// connection string) with a key derived from the store password
// (argon2id over a fresh salt, then XSalsa20-Poly1305). The sealed text is
// "sb1$" followed by base64 of salt, nonce and box.
class SecretSeal {
public:
    explicit SecretSeal(QString storePassword);

    QString seal(const QString& plain) const;
    // Throws core::Error when the text is not a sealed value or the store
    // password is not the one it was sealed with.
    QString open(const QString& sealed) const;

    static bool isSealed(const QString& text);

private:
    QString storePassword_;
};

}  // namespace security
