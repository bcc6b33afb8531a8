#include "database/trial_balance.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace database {

namespace {

// How a level keys its rows. The rows are the chart's codes in the range
// and the codes of every line in it, so a line on a code the chart lacks
// (posting writes them on purpose: "Customer not found.") still counts; the
// names are joined afterwards, empty where the chart has none.
struct TrialLevel {
    QString chartCode;  // the code of a chart row `c`
    QString chartSub;   // its sub ledger
    QString chartFrom;  // the chart rows `c`
    QString chartFilter;  // "<condition> AND " when the level takes some of them
    QString lineCode;   // the code of a movement row `m`, its account's chart row `a` joined
    QString lineSub;
    QString lineWhere;  // which lines the level takes
    QString names;      // the name joins on the keyed rows `k`
    QString nameColumns;
    int codeLength = 11;  // segments compare by the bounds' first characters
    TrialRange::Grouping grouping = TrialRange::Grouping::PerAccount;
};

TrialLevel trialLevel(int level)
{
    const QString accountName = QStringLiteral("LEFT JOIN GLAMF n ON n.AccountID = k.Code");
    const QString accountNames = QStringLiteral("n.AccountName AS Name, NULL AS SubAccName");
    const QString partyNames =
        accountName + QStringLiteral(" LEFT JOIN GLAMFSL s ON s.AccountID = k.Code AND s.SubAccID = k.SubAccID"
                                     " AND k.SubAccID <> 0");
    const QString partyNameColumns = QStringLiteral("n.AccountName AS Name, s.SubAccName");
    const QString customerAccounts = QStringLiteral("c.SLType IN (2, 3) AND ");
    // A line on an account the chart lacks may be a customer's.
    const QString customerLines = QStringLiteral(" WHERE a.AccountID IS NULL OR a.SLType IN (2, 3)");
    using Grouping = TrialRange::Grouping;
    switch (level) {
    case 1:
        return {"c.Seg1ID", "0", "GLSEG1 c", {}, "COALESCE(a.Segment1, SUBSTR(m.AccountID, 1, 2))", "0", {},
                "LEFT JOIN GLSEG1 n ON n.Seg1ID = k.Code", "n.SegmentName AS Name, NULL AS SubAccName", 2};
    case 2:
        return {"c.Seg2ID", "0", "GLSEG2 c", {}, "COALESCE(a.Segment2, SUBSTR(m.AccountID, 1, 6))", "0", {},
                "LEFT JOIN GLSEG2 n ON n.Seg2ID = k.Code", "n.SegmentName AS Name, NULL AS SubAccName", 6};
    case 3:
    case 9:
        return {"c.AccountID", "0", "GLAMF c", {}, "m.AccountID", "0", {}, accountName, accountNames};
    case 10:
        return {"c.AccountID", "0", "GLAMF c", customerAccounts, "m.AccountID", "0", customerLines, accountName,
                accountNames};
    case 8:
        // Every account with its lines without a party, and each of its parties.
        return {"c.AccountID",
                "c.SubAccID",
                "(SELECT AccountID, 0 AS SubAccID FROM GLAMF UNION ALL SELECT s.AccountID, s.SubAccID"
                " FROM GLAMFSL s JOIN GLAMF a ON a.AccountID = s.AccountID WHERE s.SubAccID <> 0) c",
                {},
                "m.AccountID",
                "m.SubAccID",
                {},
                partyNames,
                partyNameColumns,
                11,
                Grouping::PerSubLedger};
    case 11:
        return {"c.AccountID",
                "s.SubAccID",
                "GLAMFSL s JOIN GLAMF c ON c.AccountID = s.AccountID",
                customerAccounts,
                "m.AccountID",
                "m.SubAccID",
                customerLines,
                partyNames,
                partyNameColumns,
                11,
                Grouping::PerSubLedger};
    default:
        throw core::Error(QStringLiteral("TrialBalance: there is no LEVEL %1").arg(level));
    }
}

}  // namespace

std::vector<TrialBalanceRow> TrialBalance(db::Connection& connection, int level, int zb, const TrialRange& range)
{
    const TrialLevel keys = trialLevel(level);
    std::vector<db::Value> values{range.lowerAccount().left(keys.codeLength),
                                  range.upperAccount().left(keys.codeLength)};
    const QString movements = range.movementsSql(keys.grouping, connection.backend(), values);
    const bool keepZero = level <= 3 ? zb == 0 : zb == 1;
    // SQLite sums to a float: the zero test rounds to the lines' cents first.
    const QString having = keepZero ? QString() : QStringLiteral(" HAVING ROUND(COALESCE(SUM(Amount), 0), 2) <> 0");
    const QString sql =
        QStringLiteral(
            "SELECT k.Code, %1, k.SubAccID, k.Opening, k.Debit, k.Credit, k.Amount FROM"
            " (SELECT Code, SubAccID, SUM(Opening) AS Opening, SUM(Debit) AS Debit, SUM(Credit) AS Credit,"
            " SUM(Amount) AS Amount FROM"
            " (SELECT %2 AS Code, %3 AS SubAccID, 0 AS Opening, 0 AS Debit, 0 AS Credit, 0 AS Amount FROM %4 WHERE %5%2"
            " BETWEEN ? AND ?"
            " UNION ALL SELECT %6, %7, m.Opening, m.Debit, m.Credit, m.Amount FROM (%8) m"
            " LEFT JOIN GLAMF a ON a.AccountID = m.AccountID%9) u"
            " GROUP BY Code, SubAccID%10) k %11 ORDER BY k.Code, k.SubAccID")
            .arg(keys.nameColumns, keys.chartCode, keys.chartSub, keys.chartFrom, keys.chartFilter, keys.lineCode,
                 keys.lineSub, movements, keys.lineWhere, having, keys.names);
    db::Query query(connection, sql);
    query.exec(values);
    std::vector<TrialBalanceRow> rows;
    while (query.next())
        rows.push_back({query.text("Code"), query.text("Name"), query.integer("SubAccID"), query.text("SubAccName"),
                        query.decimal("Opening"), query.decimal("Debit"), query.decimal("Credit"),
                        query.decimal("Amount")});
    return rows;
}

}  // namespace database
