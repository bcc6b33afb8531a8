#include "database/monthly_trial.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

namespace database {

namespace {

// Months count as year * 12 + month - 1; 0 holds the lines before the range.
int monthlyTrialKey(const QDate& date)
{
    return date.year() * 12 + date.month() - 1;
}

QDate monthlyTrialMonthEnd(long long key)
{
    const QDate first(int(key / 12), int(key % 12) + 1, 1);
    return first.addMonths(1).addDays(-1);
}

}  // namespace

std::vector<MonthlyTrialRow> sp_MonthlyTrial(db::Connection& connection, const TrialRange& range)
{
    const db::Dialect& dialect = connection.dialect();
    const QString monthKey =
        QStringLiteral("%1 * 12 + %2 - 1").arg(dialect.yearOf("h.DocDate"), dialect.monthOf("h.DocDate"));
    std::vector<db::Value> values{monthlyTrialKey(range.fromDate), monthlyTrialKey(range.toDate), range.fromDate};
    const QString lines = range.postedLinesSql(connection.backend(), values);
    // Every month of the range for each account, so that a month without
    // lines still shows the closing carried into it.
    db::Query query(
        connection,
        QStringLiteral(
            "WITH RECURSIVE Months (MonthKey) AS (SELECT CAST(? AS INTEGER)"
            " UNION ALL SELECT MonthKey + 1 FROM Months WHERE MonthKey < CAST(? AS INTEGER)),"
            // The lines inside the grouping: as a CTE of their own SQLite
            // would first copy every line into a temporary table.
            " Moves AS (SELECT AccountID, MonthKey, SUM(CASE WHEN Amount > 0 THEN Amount ELSE 0 END) AS Debit,"
            " SUM(CASE WHEN Amount < 0 THEN -Amount ELSE 0 END) AS Credit, SUM(Amount) AS Amount"
            " FROM (SELECT d.AccountID, CASE WHEN h.DocDate < ? THEN 0 ELSE %1 END AS MonthKey, d.Amount%2) Lines"
            " GROUP BY AccountID, MonthKey)"
            " SELECT a.AccountID, g.AccountName, k.MonthKey, v.Debit, v.Credit,"
            " COALESCE(o.Amount, 0) + SUM(COALESCE(v.Amount, 0)) OVER (PARTITION BY a.AccountID ORDER BY k.MonthKey)"
            " AS Closing"
            " FROM (SELECT DISTINCT AccountID FROM Moves) a CROSS JOIN Months k"
            " LEFT JOIN GLAMF g ON g.AccountID = a.AccountID"
            " LEFT JOIN Moves v ON v.AccountID = a.AccountID AND v.MonthKey = k.MonthKey"
            " LEFT JOIN Moves o ON o.AccountID = a.AccountID AND o.MonthKey = 0"
            " ORDER BY a.AccountID, k.MonthKey")
            .arg(monthKey, lines));
    query.exec(values);
    std::vector<MonthlyTrialRow> rows;
    while (query.next())
        rows.push_back({query.text("AccountID"), query.text("AccountName"),
                        monthlyTrialMonthEnd(query.integer("MonthKey")), query.decimal("Debit"),
                        query.decimal("Credit"), query.decimal("Closing")});
    return rows;
}

}  // namespace database
