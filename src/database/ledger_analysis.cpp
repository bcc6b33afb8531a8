/*
 * Reads the ledger analysis in one query: the range supplies the movements as a subquery, and
 * joins add the account and sub ledger names.
 */
#include "database/ledger_analysis.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace database {

std::vector<LedgerAnalysisRow> sp_LedgerAnalysis(db::Connection& connection, const TrialRange& range)
{
    std::vector<db::Value> values;
    // movementsSql gets `values` while the text is built, so exec must come after this. The left
    // joins keep movements that have no name row, such as those with sub ledger 0. GLAMFSL is
    // matched on both columns because one SubAccID can occur under several accounts.
    db::Query query(connection,
                    QStringLiteral("SELECT m.AccountID, a.AccountName, m.SubAccID, s.SubAccName, m.Opening, m.Debit,"
                                   " m.Credit, m.Amount FROM (%1) m"
                                   " LEFT JOIN GLAMF a ON a.AccountID = m.AccountID"
                                   " LEFT JOIN GLAMFSL s ON s.AccountID = m.AccountID AND s.SubAccID = m.SubAccID"
                                   " ORDER BY m.AccountID, m.SubAccID")
                        .arg(range.movementsSql(TrialRange::Grouping::PerSubLedger, connection.backend(), values)));
    query.exec(values);
    std::vector<LedgerAnalysisRow> rows;
    while (query.next())
        rows.push_back({query.text("AccountID"), query.text("AccountName"), query.integer("SubAccID"),
                        query.text("SubAccName"), query.decimal("Opening"), query.decimal("Debit"),
                        query.decimal("Credit"), query.decimal("Amount")});
    return rows;
}

}  // namespace database
