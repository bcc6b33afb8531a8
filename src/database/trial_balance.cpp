#include "database/trial_balance.h"

#include "core/error.h"
#include "platform/db/query.h"

namespace database {

namespace {

// The chart rows of a level, each with the movements `m` joined to it. The
// "?" are the code bounds, bound after the movements' own values.
struct TrialChart {
    QString columns;  // Code, Name, SubAccID, SubAccName
    QString from;     // "%1" is the movements subquery
    QString where;
    QString groupBy;
    int codeLength = 11;  // segments compare by the bounds' first characters
    TrialRange::Grouping grouping = TrialRange::Grouping::PerAccount;
};

TrialChart trialChart(int level)
{
    const QString account = QStringLiteral("c.AccountID AS Code, c.AccountName AS Name");
    const QString accountRows = QStringLiteral("GLAMF c LEFT JOIN (%1) m ON m.AccountID = c.AccountID");
    const QString customers = QStringLiteral(" AND c.SLType IN (2, 3)");
    switch (level) {
    case 1:
        return {"c.Seg1ID AS Code, c.SegmentName AS Name, 0 AS SubAccID, NULL AS SubAccName",
                "GLSEG1 c LEFT JOIN GLAMF a ON a.Segment1 = c.Seg1ID LEFT JOIN (%1) m ON m.AccountID = a.AccountID",
                "c.Seg1ID BETWEEN ? AND ?", "c.Seg1ID, c.SegmentName", 2};
    case 2:
        return {"c.Seg2ID AS Code, c.SegmentName AS Name, 0 AS SubAccID, NULL AS SubAccName",
                "GLSEG2 c LEFT JOIN GLAMF a ON a.Segment2 = c.Seg2ID LEFT JOIN (%1) m ON m.AccountID = a.AccountID",
                "c.Seg2ID BETWEEN ? AND ?", "c.Seg2ID, c.SegmentName", 6};
    case 3:
    case 9:
        return {account + ", 0 AS SubAccID, NULL AS SubAccName", accountRows, "c.AccountID BETWEEN ? AND ?",
                "c.AccountID, c.AccountName"};
    case 10:
        return {account + ", 0 AS SubAccID, NULL AS SubAccName", accountRows,
                "c.AccountID BETWEEN ? AND ?" + customers, "c.AccountID, c.AccountName"};
    case 8:
        // Every account with its lines without a party, and each of its parties.
        return {"c.AccountID AS Code, c.AccountName AS Name, c.SubAccID, c.SubAccName",
                "(SELECT AccountID, AccountName, 0 AS SubAccID, NULL AS SubAccName FROM GLAMF"
                " UNION ALL SELECT a.AccountID, a.AccountName, s.SubAccID, s.SubAccName"
                " FROM GLAMFSL s JOIN GLAMF a ON a.AccountID = s.AccountID WHERE s.SubAccID <> 0) c"
                " LEFT JOIN (%1) m ON m.AccountID = c.AccountID AND m.SubAccID = c.SubAccID",
                "c.AccountID BETWEEN ? AND ?", "c.AccountID, c.AccountName, c.SubAccID, c.SubAccName", 11,
                TrialRange::Grouping::PerSubLedger};
    case 11:
        return {"c.AccountID AS Code, c.AccountName AS Name, s.SubAccID, s.SubAccName",
                "GLAMFSL s JOIN GLAMF c ON c.AccountID = s.AccountID"
                " LEFT JOIN (%1) m ON m.AccountID = s.AccountID AND m.SubAccID = s.SubAccID",
                "c.AccountID BETWEEN ? AND ?" + customers, "c.AccountID, c.AccountName, s.SubAccID, s.SubAccName", 11,
                TrialRange::Grouping::PerSubLedger};
    default:
        throw core::Error(QStringLiteral("TrialBalance: there is no LEVEL %1").arg(level));
    }
}

}  // namespace

std::vector<TrialBalanceRow> TrialBalance(db::Connection& connection, int level, int zb, const TrialRange& range)
{
    const TrialChart chart = trialChart(level);
    std::vector<db::Value> values;
    const QString movements = range.movementsSql(chart.grouping, values);
    values.emplace_back(range.lowerAccount().left(chart.codeLength));
    values.emplace_back(range.upperAccount().left(chart.codeLength));
    const bool keepZero = level <= 3 ? zb == 0 : zb == 1;
    // SQLite sums to a float: the zero test rounds to the lines' cents first.
    const QString having = keepZero ? QString() : QStringLiteral(" HAVING ROUND(COALESCE(SUM(m.Amount), 0), 2) <> 0");
    db::Query query(connection,
                    QStringLiteral("SELECT %1, SUM(m.Opening) AS Opening, SUM(m.Debit) AS Debit,"
                                   " SUM(m.Credit) AS Credit, SUM(m.Amount) AS Amount FROM %2 WHERE %3"
                                   " GROUP BY %4%5 ORDER BY 1, 3")
                        .arg(chart.columns, chart.from.arg(movements), chart.where, chart.groupBy, having));
    query.exec(values);
    std::vector<TrialBalanceRow> rows;
    while (query.next())
        rows.push_back({query.text("Code"), query.text("Name"), query.integer("SubAccID"), query.text("SubAccName"),
                        query.decimal("Opening"), query.decimal("Debit"), query.decimal("Credit"),
                        query.decimal("Amount")});
    return rows;
}

}  // namespace database
