#pragma once

#include <QDateTime>
#include <QString>

namespace shell {

// The texts the main window shows for the open company.
QString mainCaption(const QString& companyName);
QString companyLine(const QString& companyId, const QString& companyName);
// "Login User: <user> (<dd-MMM-yy> <time>)".
QString userLine(const QString& user, const QDateTime& now);

inline const QString designCaption = QStringLiteral("KESTRIX");
inline const QString noUserLine = QStringLiteral("No User Login...");

}  // namespace shell
