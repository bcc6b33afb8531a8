#pragma once

#include <QString>

namespace security {

// The stored form of a user password: an argon2id hash text
// ("$argon2id$..."), holding its parameters and a fresh random salt, so two
// users with one password get different entries.
QString hashPassword(const QString& password);

// Whether the typed password matches a stored entry. An entry whose first
// character has a code below 32 (or an empty one) is in the old scrambled
// form and matches its unscrambled text exactly. A hash whose cost this
// program never writes matches nothing and is not computed.
bool checkPassword(const QString& storedEntry, const QString& typed);

}  // namespace security
