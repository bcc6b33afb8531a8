#include "database/sales_analysis.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace database {

std::vector<SalesAnalysisRow> sp_SalesAnalysis(db::Connection& connection, const SalesAnalysisRange& range)
{
    // Summed per item in stock units; the one division into the reporting
    // unit comes after, so each item's quantity is rounded once. The item
    // range is held against the items, not every line: on PostgreSQL a
    // range over the case-insensitive code costs more than the sums. On
    // SQLite the headers lead, read as stored, each sale's lines found by
    // its index: led by the lines, SQLite walks every line by an index and
    // seeks its header at random. The location and number ranges stay off
    // the indexes (unary plus), or it walks a location's lines within the
    // number range for every header.
    const bool sqlite = connection.backend() == db::Backend::SQLite;
    db::Query query(connection,
                    QStringLiteral(
                        "SELECT s.ItemID, i.Descp, g1.Seg1Name, g2.Seg2Name, g3.Seg3Name, i.stockunit, u.Unit AS RepUnit,"
                        " u.Conver AS RepConver, s.Units, s.Amount, s.Disc, s.Tax FROM"
                        " (SELECT d.ItemID, SUM(d.Qty * d.conver) AS Units, SUM(d.Amount) AS Amount,"
                        " SUM(d.Disc) AS Disc, SUM(d.TaxAmt) AS Tax"
                        " FROM PSSALEH h %1 JOIN PSSALED d ON d.LocID = h.LocID AND d.DocNo = h.DocNo"
                        " WHERE h.DocDate BETWEEN ? AND ? AND h.TypeID BETWEEN ? AND ? AND h.CustID BETWEEN ? AND ?"
                        " AND %2h.DocNo BETWEEN ? AND ? AND %2h.LocID BETWEEN ? AND ?"
                        " GROUP BY d.ItemID) s"
                        " JOIN ICITEM i ON i.ItemID = s.ItemID AND i.ItemID BETWEEN ? AND ?"
                        " LEFT JOIN ICSEG1 g1 ON g1.Seg1ID = i.seg1id"
                        " LEFT JOIN ICSEG2 g2 ON g2.Seg2ID = i.seg2id"
                        " LEFT JOIN ICSEG3 g3 ON g3.Seg3ID = i.seg3id"
                        " LEFT JOIN ICUNIT u ON u.ItemID = s.ItemID AND u.Unit = ? AND u.Conver <> 0"
                        " ORDER BY s.ItemID")
                        .arg(sqlite ? QStringLiteral("CROSS") : QString(), sqlite ? QStringLiteral("+") : QString()));
    query.exec({range.fromDate, range.toDate, range.fromType, range.toType, range.fromCustomer, range.toCustomer,
                range.fromDoc, range.toDoc, range.fromLoc, range.toLoc, QString(range.fromItem).replace(u'_', u'0'),
                QString(range.toItem).replace(u'_', u'9'), range.unit});
    std::vector<SalesAnalysisRow> rows;
    while (query.next()) {
        SalesAnalysisRow row{query.text("ItemID"),   query.text("Descp"),    query.text("Seg1Name"),
                             query.text("Seg2Name"), query.text("Seg3Name"), query.text("stockunit"),
                             query.decimal("Units"), query.decimal("Amount"), query.decimal("Disc"),
                             query.decimal("Tax")};
        if (!range.unit.isEmpty() && !query.text("RepUnit").isEmpty()) {
            row.unit = query.text("RepUnit");
            row.qty = row.qty / query.decimal("RepConver");
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace database
