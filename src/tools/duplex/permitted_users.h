#pragma once

#include <QString>

namespace duplex {

// Whether a login may copy vouchers: the built-in "ADMIN" and "KESTRIX",
// and the names of the machine value DuplexUsers (separated by commas, in
// any case; empty when not set, so nobody else).
bool mayCopyVouchers(const QString& loginName);

inline const QString noRightsMessage = QStringLiteral("You dont have sufficient rights to run this application.");

}  // namespace duplex
