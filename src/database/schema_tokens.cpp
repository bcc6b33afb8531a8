#include "database/schema_tokens.h"

#include "database/inventory_ledger.h"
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

// @YEAR@(column): the year of a date column as a whole number, the same
// expression that voucher numbering queries with, so indexes can hold it.
std::optional<TokenExpansion> yearToken(QStringView text, const db::Dialect& dialect)
{
    static constexpr QStringView name = u"@YEAR@(";
    if (!text.startsWith(name))
        return std::nullopt;
    qsizetype at = name.size();
    while (at < text.size() && (text[at].isLetterOrNumber() || text[at] == u'_'))
        ++at;
    if (at == name.size() || at >= text.size() || text[at] != u')')
        return std::nullopt;
    const QString column = text.mid(name.size(), at - name.size()).toString();
    return TokenExpansion{dialect.yearOf(column), at + 1};
}

// @YMDDATE@(column): the date that a "yyyymmdd" text names, NULL for an
// empty text or one that names no day, so that a bad stamp never fails a
// read. Nested CASEs because PostgreSQL evaluates an AND in any order and
// make_date throws on a month or day out of range.
std::optional<TokenExpansion> ymdDate(QStringView text, const db::Dialect& dialect)
{
    static constexpr QStringView name = u"@YMDDATE@(";
    if (!text.startsWith(name))
        return std::nullopt;
    qsizetype end = name.size();
    while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_' || text[end] == u'.'))
        ++end;
    if (end == name.size() || end >= text.size() || text[end] != u')')
        return std::nullopt;
    const QString column = text.mid(name.size(), end - name.size()).toString();
    QString expression;
    if (dialect.backend() == db::Backend::SQLite) {
        // Few function calls: SQLite copies and resolves the expression in
        // every branch of a view at each statement that reads the view.
        const QString iso = QString("printf('%04d-%02d-%02d', %1 / 10000, %1 / 100 % 100, %1 % 100)").arg(column);
        expression = QString("(CASE WHEN %1 GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'"
                             " AND date(julianday(%2)) = %2 THEN %2 END)")
                         .arg(column, iso);
    } else {
        const QString plain = QString("CAST(%1 AS TEXT)").arg(column);
        const QString year = QString("CAST(substr(%1, 1, 4) AS INTEGER)").arg(plain);
        const QString month = QString("CAST(substr(%1, 5, 2) AS INTEGER)").arg(plain);
        const QString day = QString("CAST(substr(%1, 7, 2) AS INTEGER)").arg(plain);
        expression = QString("(CASE WHEN %1 IS NULL OR %1 !~ '^[0-9]{8}$' THEN NULL"
                             " WHEN %2 < 1 OR %3 NOT BETWEEN 1 AND 12 OR %4 < 1 THEN NULL"
                             " WHEN %4 > EXTRACT(DAY FROM make_date(%2, %3, 1) + INTERVAL '1 month' - INTERVAL '1 day') THEN NULL"
                             " ELSE make_date(%2, %3, %4) END)")
                         .arg(plain, year, month, day);
    }
    return TokenExpansion{expression, end + 1};
}

}  // namespace

std::optional<TokenExpansion> expandToken(QStringView text, const db::Dialect& dialect)
{
    const auto token = [&](QStringView name, const QString& replacement) -> std::optional<TokenExpansion> {
        if (!text.startsWith(name))
            return std::nullopt;
        return TokenExpansion{replacement, name.size()};
    };
    // The views' bodies are long to build: only for their own token.
    const auto view = [&](QStringView name, QString (*body)(const db::Dialect&)) -> std::optional<TokenExpansion> {
        if (!text.startsWith(name))
            return std::nullopt;
        return TokenExpansion{body(dialect), name.size()};
    };
    if (auto year = yearToken(text, dialect))
        return year;
    if (auto date = ymdDate(text, dialect))
        return date;
    if (auto ledger = view(u"@LEDGER@", ledgerView))
        return ledger;
    if (auto moves = view(u"@ITEMMOVES@", itemMovesView))
        return moves;
    if (auto stock = view(u"@STOCKBYLOCATION@", stockByLocation))
        return stock;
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
