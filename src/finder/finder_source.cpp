/*
 * Turns the source of a lookup and its conditions into one SELECT with the values to bind. The
 * constructor decides once whether the source is a name or a statement; from() then quotes the
 * name or wraps the statement, and listing() adds the WHERE and, for a name, the row limit. The
 * dialect is held by reference and must outlive the object.
 */
#include "finder/finder_source.h"

#include "platform/db/dialect.h"

#include <QRegularExpression>

namespace finder {

FinderSource::FinderSource(const QString& dataMember, const db::Dialect& dialect)
    : dataMember_(dataMember.trimmed()), dialect_(dialect), statement_(isStatement(dataMember))
{
}

bool FinderSource::isStatement(const QString& dataMember)
{
    // The word boundary keeps names such as "selections" or "with_tax" from being taken for
    // statements.
    static const QRegularExpression start(QStringLiteral(R"(^\s*(\(|(select|with)\b))"),
                                          QRegularExpression::CaseInsensitiveOption);
    return start.match(dataMember).hasMatch();
}

QString FinderSource::from() const
{
    if (!statement_)
        return dialect_.quoteIdentifier(dataMember_);
    QString inner = dataMember_;
    // Semicolons would end the statement inside the parentheses; "SELECT 1 ; ;" is cut to "SELECT
    // 1".
    while (inner.endsWith(u';'))
        inner = inner.chopped(1).trimmed();
    // The closing parenthesis goes on a line of its own, so a comment at the
    // end of the caller's statement cannot swallow it.
    return QStringLiteral("(%1\n) finder_source").arg(inner);
}

Condition FinderSource::listing(const std::vector<Condition>& conditions) const
{
    Condition listing{QStringLiteral("SELECT * FROM ") + from(), {}};
    QStringList parts;
    for (const Condition& condition : conditions) {
        if (condition.isEmpty())
            continue;
        // Parentheses keep an OR inside one condition from mixing with the ANDs between them.
        // Values are appended in the same order as their placeholders.
        parts << u'(' + condition.sql + u')';
        listing.values.insert(listing.values.end(), condition.values.begin(), condition.values.end());
    }
    if (!parts.isEmpty())
        listing.sql += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    if (!statement_)
        listing.sql += dialect_.limit(kTableRowLimit);
    return listing;
}

}  // namespace finder
