/*
 * Rebuilds the promise statuses from scratch: empties the table, reads each promise with the sum
 * of its receipts, works out a status and inserts the new rows.
 */
#include "database/promise_status.h"

#include "core/decimal.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace database {

void sp_PromiseStatus(db::Connection& connection, QDate today)
{
    // Opened before the delete, so the emptied table and its new rows are committed together.
    db::Transaction transaction(connection);
    db::execute(connection, QStringLiteral("DELETE FROM PSCUSPS"));
    db::Query promises(connection,
                       QStringLiteral("SELECT p.LocID, p.DocID, p.PromDate, "
                                      "(SELECT SUM(r.TotalAmt) FROM PSPYRECH r WHERE r.Status = 1 AND r.CustLocID = p.CustLocID "
                                      "AND r.TypeID = p.TypeID AND r.CustID = p.CustID AND r.DocDate >= p.docdate "
                                      "AND r.DocDate <= p.PromDate) AS Paid "
                                      "FROM PSCUSP p"));
    promises.exec();
    // Rows are gathered first, so no insert runs while the select is still being read.
    std::vector<db::Fields> rows;
    while (promises.next()) {
        const core::Decimal paid = promises.decimal(QStringLiteral("Paid"));
        const QDate promised = promises.date(QStringLiteral("PromDate"));
        // Nothing paid and promised for 10 May: still 0 on 10 May, 2 from 11 May. The isValid test
        // is needed because an invalid QDate sorts before valid ones and would count as broken.
        const int kept = paid.isZero() ? (promised.isValid() && promised < today ? 2 : 0) : 1;
        rows.push_back({{QStringLiteral("LocID"), promises.integer(QStringLiteral("LocID"))},
                        {QStringLiteral("DocID"), promises.integer(QStringLiteral("DocID"))},
                        {QStringLiteral("PaidAmt"), paid},
                        {QStringLiteral("Status"), kept}});
    }
    db::RowWriter status(connection, QStringLiteral("PSCUSPS"));
    for (const db::Fields& row : rows)
        status.insert(row);
    transaction.commit();
}

}  // namespace database
