/*
 * Turns the ranges of a trial balance into SQL text with '?' placeholders and appends the matching
 * values to the caller's list. movementsSql builds on postedLinesSql, which in turn uses
 * accountCondition. Placeholders are bound by position, so each piece must append its values in
 * the order its text takes in the final statement.
 */
#include "database/trial_range.h"

#include "core/error.h"

#include <QRegularExpression>

namespace database {

QDate TrialRange::parseDate(const QString& parameter, const QString& text)
{
    // Two-digit day and month and a four-digit year, nothing around them.
    static const QRegularExpression form(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
    // The pattern checks only the shape: 31/02/2024 passes it, but gives an invalid date and is
    // refused below.
    const QDate date = form.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("dd/MM/yyyy")) : QDate();
    if (!date.isValid())
        throw core::Error(QStringLiteral("%1: \"%2\" is not a date in the form dd/mm/yyyy").arg(parameter, text));
    return date;
}

QString TrialRange::lowerAccount() const
{
    // Works on a copy, so the mask itself is kept: "12-___-____" gives "12-000-0000".
    return QString(fromAccount).replace(u'_', u'0');
}

QString TrialRange::upperAccount() const
{
    // The same mask gives "12-999-9999" here.
    return QString(toAccount).replace(u'_', u'9');
}

// The upper bound needs its full 11 characters: a bare "99" is all nines too, but as text it sorts
// below "99-000-0000" and would leave codes out. An empty lower bound counts as lowest.
bool TrialRange::coversEveryAccount() const
{
    static const QRegularExpression lowest(QStringLiteral("^[0-]*$"));
    static const QRegularExpression highest(QStringLiteral("^[9-]*$"));
    return lowest.match(lowerAccount()).hasMatch() && highest.match(upperAccount()).hasMatch() &&
           upperAccount().size() >= 11;
}

QString TrialRange::accountCondition(const QString& column, std::vector<db::Value>& values) const
{
    // Text and values are left out together, so placeholders and values stay in step.
    if (coversEveryAccount())
        return {};
    values.insert(values.end(), {lowerAccount(), upperAccount()});
    return QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(column);
}

QString TrialRange::postedLinesSql(db::Backend backend, std::vector<db::Value>& values) const
{
    // Over every account SQLite would walk the lines by the account index
    // and seek each line's row and header at random, which outgrows the
    // ledger; the headers read in their stored order, each voucher's lines
    // found by its index, keep to the pages' order.
    const bool headersFirst = backend == db::Backend::SQLite && coversEveryAccount();
    // In SQLite, CROSS JOIN keeps the written table order and NOT INDEXED bars an index on the
    // headers; both are needed to hold the plan described above.
    QString sql = headersFirst ? QStringLiteral(" FROM GLTRH h NOT INDEXED CROSS JOIN GLTRD d ON d.DetID = h.DetID")
                               : QStringLiteral(" FROM GLTRD d JOIN GLTRH h ON h.DetID = d.DetID");
    sql += QStringLiteral(" WHERE h.Posted = 1 AND h.DocDate <= ?");
    values.push_back(toDate);
    sql += accountCondition(QStringLiteral("d.AccountID"), values);
    if (subLedgers) {
        sql += QStringLiteral(" AND d.SubAccID BETWEEN ? AND ?");
        values.insert(values.end(), {static_cast<long long>(subLedgers->from), static_cast<long long>(subLedgers->to)});
    }
    return sql;
}

QString TrialRange::movementsSql(Grouping grouping, db::Backend backend, std::vector<db::Value>& values) const
{
    const QString keys =
        grouping == Grouping::PerSubLedger ? QStringLiteral("d.AccountID, d.SubAccID") : QStringLiteral("d.AccountID");
    // One date for each CASE of the select list, appended before postedLinesSql adds the values of
    // the WHERE clause that follows it. Amounts of 100 before fromDate, then 50 and -30, give
    // Opening 100, Debit 50, Credit 30 and Amount 120, which is Opening + Debit - Credit.
    values.insert(values.end(), {fromDate, fromDate, fromDate});
    return QStringLiteral(
               "SELECT %1,"
               " SUM(CASE WHEN h.DocDate < ? THEN d.Amount ELSE 0 END) AS Opening,"
               " SUM(CASE WHEN h.DocDate >= ? AND d.Amount > 0 THEN d.Amount ELSE 0 END) AS Debit,"
               " SUM(CASE WHEN h.DocDate >= ? AND d.Amount < 0 THEN -d.Amount ELSE 0 END) AS Credit,"
               " SUM(d.Amount) AS Amount")
               .arg(keys) +
           postedLinesSql(backend, values) + QStringLiteral(" GROUP BY ") + keys;
}

}  // namespace database
