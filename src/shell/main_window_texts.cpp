/*
 * Composes the main window's caption and its company and user lines from values passed in, the
 * time included, so nothing here reads the session.
 */
#include "shell/main_window_texts.h"

#include <QLocale>

namespace shell {

QString mainCaption(const QString& companyName)
{
    return QStringLiteral("KESTRIX-") + companyName;
}

QString companyLine(const QString& companyId, const QString& companyName)
{
    return companyId + QLatin1Char('-') + companyName;
}

QString userLine(const QString& user, const QDateTime& now)
{
    // Month names stay English on any system, while the time follows the system's short format.
    const QLocale english(QLocale::English);
    return QStringLiteral("Login User: %1 (%2 %3)")
        .arg(user, english.toString(now.date(), QStringLiteral("dd-MMM-yy")),
             QLocale::system().toString(now.time(), QLocale::ShortFormat));
}

}  // namespace shell
