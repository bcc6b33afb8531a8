#include "database/instalment_reads.h"

#include "database/debtor_balance.h"
#include "platform/db/query.h"

namespace database {

QString receiptsSql(const QString& filter, const QString& leading)
{
    // The receiving location last, so that one order holds on both back ends.
    return QStringLiteral("SELECT r.CustID, r.TypeID, r.RecID, r.DocDate, %1 AS Credit FROM %2 WHERE %3 AND %4"
                          " ORDER BY %5r.DocDate, r.RecID, r.LocID")
        .arg(QString::fromLatin1(kReceiptCredit), QString::fromLatin1(kReceiptsWithPlans), filter,
             QString::fromLatin1(kPostedReceipt), leading);
}

QString instalmentsSql(const QString& filter, const QString& leading)
{
    // CROSS JOIN keeps the plans first on SQLite, which would otherwise walk
    // every instalment of the location.
    return QStringLiteral("SELECT h.CustID, h.TypeID, d.DocID, d.InsNo, d.InsAmt, d.RecAmt, d.RecID, d.RedDate"
                          " FROM PSINSTLH h CROSS JOIN PSINSTLD d WHERE d.LocID = h.LocID AND d.DocID = h.DocNo"
                          " AND %1 AND COALESCE(h.Inactive, 0) = 0 ORDER BY %2d.dueDate, d.DocID, d.InsNo")
        .arg(filter, leading);
}

// Rows are read by the positions of the columns above: many rows a
// customer, and a lookup by name costs more than the cell.
SpreadReceipt spreadReceipt(const db::Query& row)
{
    enum { RecID = 2, DocDate, Credit };
    return {row.integer(RecID), row.date(DocDate), row.decimal(Credit)};
}

StoredInstalment storedInstalment(const db::Query& row, std::int64_t location)
{
    enum { DocID = 2, InsNo, InsAmt, RecAmt, RecID, RedDate };
    StoredInstalment stored{location,          row.integer(DocID), row.integer(InsNo), row.decimal(InsAmt),
                            std::nullopt,      std::nullopt,       row.date(RedDate)};
    if (!row.isNull(RecAmt))
        stored.received = row.decimal(RecAmt);
    if (!row.isNull(RecID))
        stored.recId = row.integer(RecID);
    return stored;
}

core::Decimal planCarries(const db::Query& row)
{
    return row.decimal(QStringLiteral("BillAmt")) - row.decimal(QStringLiteral("Advance")) +
           row.decimal(QStringLiteral("HireAmt"));
}

}  // namespace database
