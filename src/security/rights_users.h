#pragma once

#include <QStringList>

namespace security {

// The login names that the rights windows offer, in the store's order:
// every user but "ORMEL", "ADMIN" and "KESTRIX" in any letter case.
// Throws core::Error when the store cannot be read.
QStringList usersForRightsLists(const QString& storeConnectionString);

}  // namespace security
