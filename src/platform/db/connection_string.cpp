/*
 * Turns "Key=Value;" text into an ordered list of pairs and back. parse() walks the text with one
 * position: it cuts a key at its '=', lets readValue() take the value and move the position on,
 * and stores the pair through set(), so parsed keys pass the same check as those set by callers.
 * toString() puts quotes around the values that readValue() could not read back unchanged without
 * them, so the quoting and reading rules must change together.
 */
#include "platform/db/connection_string.h"

#include "core/error.h"

#include <QStringList>

#include <algorithm>

namespace db {

namespace {

bool needsQuotes(const QString& value)
{
    // Outer blanks count because readValue() trims a bare value. An empty value stays bare and
    // reads back as empty.
    return value.contains(u';') || value.contains(u'=') || value.contains(u'"')
           || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
}

QString quoted(const QString& value)
{
    QString inner = value;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

// Reads one value starting at `pos` up to the next ';' outside quotes and
// leaves `pos` on that ';' (or the end).
QString readValue(const QString& text, qsizetype& pos)
{
    while (pos < text.size() && text[pos].isSpace() && text[pos] != u';')
        ++pos;
    if (pos < text.size() && text[pos] == u'"') {
        QString value;
        for (++pos;; ++pos) {
            if (pos >= text.size())
                throw core::Error(QStringLiteral("Connection string has an unterminated quote"));
            if (text[pos] == u'"') {
                // A doubled quote stands for one: "a""b" gives a"b. The loop's own step then
                // passes the second quote.
                if (pos + 1 < text.size() && text[pos + 1] == u'"') {
                    value += u'"';
                    ++pos;
                    continue;
                }
                ++pos;
                break;
            }
            value += text[pos];
        }
        // Only blanks may stand between the closing quote and the ';'.
        while (pos < text.size() && text[pos] != u';') {
            if (!text[pos].isSpace())
                throw core::Error(QStringLiteral("Connection string has text after a quoted value"));
            ++pos;
        }
        return value;
    }
    // A bare value runs to the ';' whatever else it holds, so k=a=b gives "a=b" for k.
    const qsizetype end = text.indexOf(u';', pos);
    const qsizetype stop = end < 0 ? text.size() : end;
    const QString value = text.mid(pos, stop - pos).trimmed();
    pos = stop;
    return value;
}

}  // namespace

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype equals = text.indexOf(u'=', pos);
        const qsizetype semicolon = text.indexOf(u';', pos);
        // The ';' comes before the next '=', so this part has no key. A blank part, as in
        // "a=1;;b=2", is skipped.
        if (semicolon >= 0 && (equals < 0 || semicolon < equals)) {
            if (!text.mid(pos, semicolon - pos).trimmed().isEmpty())
                throw core::Error(QStringLiteral("Connection string part \"%1\" has no '='")
                                      .arg(text.mid(pos, semicolon - pos).trimmed()));
            pos = semicolon + 1;
            continue;
        }
        if (equals < 0) {
            if (!text.mid(pos).trimmed().isEmpty())
                throw core::Error(QStringLiteral("Connection string part \"%1\" has no '='")
                                      .arg(text.mid(pos).trimmed()));
            break;
        }
        const QString key = text.mid(pos, equals - pos).trimmed();
        pos = equals + 1;
        const QString value = readValue(text, pos);
        // A repeated key keeps its last value; an empty one, as in "=x", throws.
        result.set(key, value);
        // After the last value this may step one past the end, which the loop's condition allows
        // for.
        ++pos;  // past the ';'
    }
    return result;
}

QString ConnectionString::sqlite(const QString& file)
{
    ConnectionString result;
    result.set(QStringLiteral("Provider"), QStringLiteral("SQLite"));
    result.set(QStringLiteral("Data Source"), file);
    return result.toString();
}

QString ConnectionString::postgres(const QString& host, int port, const QString& database,
                                   const QString& user, const QString& password)
{
    ConnectionString result;
    result.set(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
    result.set(QStringLiteral("Data Source"), host);
    result.set(QStringLiteral("Port"), QString::number(port));
    result.set(QStringLiteral("Initial Catalog"), database);
    result.set(QStringLiteral("User ID"), user);
    result.set(QStringLiteral("Password"), password);
    return result.toString();
}

QString ConnectionString::value(const QString& key) const
{
    // An absent key and one with an empty value look alike here; contains() tells them apart.
    for (const auto& [name, value] : parts_)
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool ConnectionString::contains(const QString& key) const
{
    return std::any_of(parts_.begin(), parts_.end(), [&](const auto& part) {
        return part.first.compare(key, Qt::CaseInsensitive) == 0;
    });
}

void ConnectionString::set(const QString& key, const QString& value)
{
    // These characters would make toString() write text that parse() splits elsewhere, since keys
    // are never quoted.
    if (key.isEmpty() || key.contains(u';') || key.contains(u'=') || key.contains(u'"'))
        throw core::Error(QStringLiteral("\"%1\" is not a connection string key").arg(key));
    for (auto& [name, existing] : parts_) {
        if (name.compare(key, Qt::CaseInsensitive) == 0) {
            // The pair keeps its place and the spelling of its key from when it was first set.
            existing = value;
            return;
        }
    }
    parts_.emplace_back(key, value);
}

void ConnectionString::remove(const QString& key)
{
    std::erase_if(parts_, [&](const auto& part) {
        return part.first.compare(key, Qt::CaseInsensitive) == 0;
    });
}

QString ConnectionString::toString() const
{
    QStringList parts;
    for (const auto& [key, value] : parts_)
        parts << key + u'=' + (needsQuotes(value) ? quoted(value) : value);
    return parts.join(u';');
}

}  // namespace db
