/*
 * Converts names to and from their stored form one character at a time. The two functions are
 * inverses: "a/b%" is stored as "a%2Fb%25" and decodes to "a/b%" again.
 */
#include "platform/settings/settings_name.h"

namespace platform {

QString encodeSettingsName(const QString& name)
{
    QString stored;
    stored.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'%')
            stored += QStringLiteral("%25");
        else if (c == u'/')
            stored += QStringLiteral("%2F");
        else
            stored += c;
    }
    return stored;
}

std::optional<QString> decodeSettingsName(const QString& stored)
{
    QString name;
    name.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored.at(i) != u'%') {
            name += stored.at(i);
            continue;
        }
        // At the end of the text the view is shorter than two characters and matches neither
        // escape, so a cut-off one gives nothing.
        const QStringView escape = QStringView(stored).mid(i + 1, 2);
        if (escape == u"25")
            name += u'%';
        else if (escape == u"2F")
            name += u'/';
        else
            return std::nullopt;
        // Skips the two digits; the loop itself steps over the '%'.
        i += 2;
    }
    return name;
}

}  // namespace platform
