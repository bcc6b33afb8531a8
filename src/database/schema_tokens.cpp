#include "database/schema_tokens.h"

#include "platform/db/dialect.h"

namespace database {

namespace {

// "(n)" right after @TEXT@: the column's width, which no back end enforces
// the same way (SQLite never does, citext has none), so it is not kept.
qsizetype widthLength(QStringView text)
{
    if (!text.startsWith(u'('))
        return 0;
    qsizetype at = 1;
    while (at < text.size() && text[at].isDigit())
        ++at;
    if (at == 1 || at >= text.size() || text[at] != u')')
        return 0;
    return at + 1;
}

// @BYTES@: a column of raw bytes (pictures).
QString bytesColumn(const db::Dialect& dialect)
{
    return dialect.backend() == db::Backend::PostgreSQL ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
}

}  // namespace

std::optional<TokenExpansion> expandToken(QStringView text, const db::Dialect& dialect)
{
    const auto token = [&](QStringView name, const QString& replacement) -> std::optional<TokenExpansion> {
        if (!text.startsWith(name))
            return std::nullopt;
        return TokenExpansion{replacement, name.size()};
    };
    if (auto identity = token(u"@IDENTITY@", dialect.identityColumn()))
        return identity;
    if (auto caseless = token(u"@TEXT@", dialect.caseInsensitiveText())) {
        caseless->length += widthLength(text.mid(caseless->length));
        return caseless;
    }
    // Parenthesised so that they serve as a column DEFAULT on both back ends.
    if (auto bytes = token(u"@BYTES@", bytesColumn(dialect)))
        return bytes;
    if (auto now = token(u"@NOW@", QString("(%1)").arg(dialect.currentTimestamp())))
        return now;
    return token(u"@TODAY@", QString("(%1)").arg(dialect.currentDate()));
}

}  // namespace database
