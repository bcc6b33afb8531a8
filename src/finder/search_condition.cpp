/*
 * Builds SQL conditions with placeholders for the filter rows and for a lookup's initial key.
 * searchCondition() sends each row to dateCondition() or textCondition() and joins the parts,
 * while initialKeyCondition() stands apart and makes a single condition. Field names go into the
 * SQL through quotedField(), and what the user typed travels only as bound values.
 */
#include "finder/search_condition.h"

#include "core/date_formats.h"
#include "core/decimal.h"

namespace finder {

namespace {

constexpr int kDateTextLength = 10;

// Doubles the quotes inside a name, so a"b becomes "a""b" and stays one identifier.
QString quotedField(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

std::optional<Condition> dateCondition(const SearchRow& row, db::Backend backend)
{
    const QString field = quotedField(row.field);
    if (row.text.isEmpty())
        return Condition{field + QStringLiteral(" IS NOT NULL"), {}};
    // The length is checked before parsing, so a short form such as 1/2/2024 is refused, as is a
    // date with a blank after it.
    if (row.text.size() != kDateTextLength)
        return std::nullopt;
    const QDate day = core::parseDayFirstDate(row.text);
    if (!day.isValid())
        return std::nullopt;
    // Midnight of that day: a stored time of day does not match.
    if (backend == db::Backend::SQLite)
        return Condition{QStringLiteral("datetime(%1) = datetime(?)").arg(field), {day}};
    return Condition{field + QStringLiteral(" = ?"), {day}};
}

Condition textCondition(const SearchRow& row, db::Backend backend)
{
    const QString typed = row.text.trimmed();
    // Typing smi gives smi% or %smi%. An empty text leaves only wildcards, which match every value
    // but NULL.
    const QString pattern = row.match == MatchKind::Contains ? u'%' + typed + u'%' : typed + u'%';
    const QString field = quotedField(row.field);
    // No escape character: a typed backslash is a backslash, as on SQLite.
    if (backend == db::Backend::PostgreSQL)
        return Condition{QStringLiteral("CAST(%1 AS TEXT) ILIKE ? ESCAPE ''").arg(field), {pattern}};
    // SQLite's LIKE ignores the case of ASCII letters; a text column is
    // compared as it stands so an index on it can serve a prefix.
    if (row.kind == ColumnKind::Text)
        return Condition{field + QStringLiteral(" LIKE ?"), {pattern}};
    return Condition{QStringLiteral("CAST(%1 AS TEXT) LIKE ?").arg(field), {pattern}};
}

}  // namespace

std::optional<Condition> initialKeyCondition(const QString& field, ColumnKind kind, const QString& key,
                                             db::Backend backend)
{
    const QString quoted = quotedField(field);
    if (kind == ColumnKind::Number) {
        // The key is parsed first, so a key that is no number gives nullopt here and no cast of it
        // reaches the database.
        const std::optional<core::Decimal> number = core::Decimal::parse(key);
        if (!number)
            return std::nullopt;
        return Condition{QStringLiteral("CAST(%1 AS NUMERIC) = CAST(? AS NUMERIC)").arg(quoted), {*number}};
    }
    if (kind != ColumnKind::Text)
        return std::nullopt;
    QString prefix = key;
    // The escape character must be doubled first, or the marks added for % and _ would be doubled
    // as well. The key 50%_! becomes 50!%!_!! before the closing wildcard is added.
    prefix.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
    const QString like = backend == db::Backend::PostgreSQL ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
    // Both arguments are passed in one call, so a field name that itself contains %2 is not filled
    // in a second time.
    return Condition{QStringLiteral("CAST(%1 AS TEXT) %2 ? ESCAPE '!'").arg(quoted, like), {prefix + u'%'}};
}

std::optional<Condition> searchCondition(const std::vector<SearchRow>& rows, db::Backend backend)
{
    Condition combined;
    for (const SearchRow& row : rows) {
        std::optional<Condition> part =
            row.kind == ColumnKind::Date ? dateCondition(row, backend) : textCondition(row, backend);
        if (!part)
            return std::nullopt;
        // The joiner goes in front of its own row, so the first row's is not used. Rows a, OR b,
        // AND c give (a) OR (b) AND (c), which SQL reads as a or both b and c.
        if (!combined.sql.isEmpty())
            combined.sql += row.joiner == Joiner::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        combined.sql += u'(' + part->sql + u')';
        combined.values.insert(combined.values.end(), part->values.begin(), part->values.end());
    }
    return combined;
}

}  // namespace finder
