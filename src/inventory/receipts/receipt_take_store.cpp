/*
 * Collects what a new document takes over from an order or a receipt. Both takes go the same way:
 * headerOf reads the source's header, a missing header ends the take, and then each line is read
 * through LineColumns and cut down to its open part by the functions of receipt_takes. An order's
 * finished lines are filtered out by its SQL, a receipt's after reading, once the returned stock
 * is converted to the line's unit. A source whose lines are all finished still gives a take, with
 * no lines in it.
 */
#include "inventory/receipts/receipt_take_store.h"

#include "inventory/receipts/receipt_line_rows.h"
#include "inventory/receipts/receipt_takes.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace inventory::receipts {

namespace {

// The extra columns follow the four common ones, so positions 0 to 3 mean the same for both
// sources and 4 and 5 exist for a receipt alone. Any change here must be matched by the reads in
// headerOf.
QString headerSql(const char* receiptColumns, const char* table)
{
    return QString("SELECT AccountID, SubAccID, Narration, InclTax%1 FROM %2 WHERE DocNo = ? AND LocID = ?")
        .arg(receiptColumns, table);
}

// The header of the source (a receipt's, or else an order's): vendor,
// narration and whether it was taxed; a receipt also gives its date and its
// own order. Read by position, in the order the statement names them.
std::optional<DocumentTake> headerOf(db::Connection& connection, bool receipt, std::int64_t docNo,
                                     std::int64_t locId)
{
    static const QString receiptSql = headerSql(", DocDate, PODocNo", "ICRECH");
    static const QString orderSql = headerSql("", "POVP");
    // Kept: a return screen takes one source after another.
    db::Query& header = connection.prepared(receipt ? receiptSql : orderSql);
    header.exec({db::Value(docNo), db::Value(locId)});
    if (!header.next())
        return std::nullopt;
    DocumentTake take;
    take.accountId = header.text(0);
    take.subAccId = header.integer(1);
    take.narration = header.text(2);
    take.calcTax = !header.decimal(3).isZero();
    if (receipt) {
        take.docDate = header.date(4);
        take.poDocNo = header.integer(5);
    }
    // One row was taken and the statement is kept for the next take, so its result is read out
    // before it is left.
    header.readToEnd();
    return take;
}

}  // namespace

// Its columns in the order LineColumns looks them up, each found at the
// first place it looks.
const char* const kReceivedLinesQuery = R"(
SELECT l.ItemID, i.Descp, l.Unit, l.SrNo, l.EngNo, l.Conver,
       SUM(l.Qty) AS Qty, l.Rate, SUM(l.Amount) AS Amount, l.taxper, SUM(l.TaxAmt) AS TaxAmt,
       l.taxper1, SUM(l.TaxAmt1) AS TaxAmt1, l.TaxAcc1, l.taxper2, SUM(l.TaxAmt2) AS TaxAmt2, l.TaxAcc2,
       l.taxper3, SUM(l.TaxAmt3) AS TaxAmt3, l.TaxAcc3, l.taxper4, SUM(l.TaxAmt4) AS TaxAmt4, l.TaxAcc4,
       l.TaxPer5, SUM(l.TaxAmt5) AS TaxAmt5, l.TaxAcc5,
       MAX(r.Returned) AS Returned
FROM ICRECD l
JOIN ICITEM i ON i.ItemID = l.ItemID
LEFT JOIN (SELECT d.ItemID, SUM(d.Qty * d.Conver) AS Returned
           FROM ICRETH h JOIN ICRETD d ON d.LocID = h.LocID AND d.DocNo = h.DocNo
           WHERE h.LocID = ? AND h.recDocNo = ?
           GROUP BY d.ItemID) r ON r.ItemID = l.ItemID
WHERE l.LocID = ? AND l.DocNo = ?
GROUP BY l.ItemID, i.Descp, l.Unit, l.Conver, l.Rate, l.taxper, l.SrNo, l.EngNo,
         l.taxper1, l.taxper2, l.taxper3, l.taxper4, l.TaxPer5,
         l.TaxAcc1, l.TaxAcc2, l.TaxAcc3, l.TaxAcc4, l.TaxAcc5
)";

std::optional<DocumentTake> takeOrder(db::Connection& connection, std::int64_t poDocNo, std::int64_t locId)
{
    auto take = headerOf(connection, false, poDocNo, locId);
    if (!take)
        return std::nullopt;
    // A null Received or Returned counts as zero. Ordered 10, received 4 and returned 1 leaves 7
    // and is read; ordered 10 and received 12 leaves -2 and is not.
    db::Query lines(connection,
                    "SELECT s.*, i.Descp FROM POSTAT s JOIN ICITEM i ON i.ItemID = s.ItemID"
                    " WHERE s.DocNo = ? AND s.LocID = ?"
                    " AND s.Qty - COALESCE(s.Received, 0) + COALESCE(s.Returned, 0) > 0 ORDER BY s.detailid");
    lines.exec({db::Value(poDocNo), db::Value(locId)});
    // The further columns are fetched by their place in this list: 0 is Received, 1 is Returned,
    // the order in which OrderLine takes them.
    LineColumns columns(lines, {"Received", "Returned"});
    while (lines.next()) {
        columns.read(lines);
        take->lines.push_back(outstandingLine({columns.line(), columns.further(0), columns.further(1)}));
    }
    return take;
}

std::optional<DocumentTake> takeReceipt(db::Connection& connection, std::int64_t recDocNo, std::int64_t locId)
{
    auto take = headerOf(connection, true, recDocNo, locId);
    if (!take)
        return std::nullopt;
    static const QString sql = QString::fromUtf8(kReceivedLinesQuery);
    db::Query& lines = connection.prepared(sql);
    // The first pair limits the returns that are summed, the second picks the receipt's own lines.
    lines.exec({db::Value(locId), db::Value(recDocNo), db::Value(locId), db::Value(recDocNo)});
    LineColumns columns(lines, {"Returned"});
    while (lines.next()) {
        columns.read(lines);
        ReceivedLine received{columns.line(), columns.further(0)};
        // A line with nothing left is dropped: at conversion 1, 10 received and 10 returned gives
        // 0. The test comes first because the next step moves the line away.
        if (returnableQuantity(received) > core::Decimal())
            take->lines.push_back(returnableLine(std::move(received)));
    }
    return take;
}

}  // namespace inventory::receipts
