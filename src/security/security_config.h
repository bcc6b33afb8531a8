#pragma once

#include <QString>

namespace security {

// The configuration key of the suite, in both hives.
inline const QString configurationKey = QStringLiteral("SOFTWARE\\Kestrix\\Configuration");

// The protected setting whose value keys the profiles' secrets.
inline const QString storePasswordSetting = QStringLiteral("SecurityStorePassword");

// The store's file name in the shared data folder.
inline const QString storeFileName = QStringLiteral("Orgs.Dat");

}  // namespace security
