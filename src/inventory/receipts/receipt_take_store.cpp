#include "inventory/receipts/receipt_take_store.h"

#include "inventory/receipts/receipt_line_rows.h"
#include "inventory/receipts/receipt_takes.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace inventory::receipts {

namespace {


// The header of the source: vendor, narration and whether it was taxed;
// a receipt also gives its date and its own order.
std::optional<DocumentTake> headerOf(db::Connection& connection, const QString& table, std::int64_t docNo,
                                     std::int64_t locId)
{
    const bool receipt = table == u"ICRECH";
    // Kept: a return screen takes one source after another.
    db::Query& header = connection.prepared(QString("SELECT AccountID, SubAccID, Narration, InclTax%1 FROM %2"
                                                    " WHERE DocNo = ? AND LocID = ?")
                                                .arg(receipt ? ", DocDate, PODocNo" : "", table));
    header.exec({db::Value(docNo), db::Value(locId)});
    if (!header.next())
        return std::nullopt;
    DocumentTake take;
    take.accountId = header.text("AccountID");
    take.subAccId = header.integer("SubAccID");
    take.narration = header.text("Narration");
    take.calcTax = !header.decimal("InclTax").isZero();
    if (receipt) {
        take.docDate = header.date("DocDate");
        take.poDocNo = header.integer("PODocNo");
    }
    header.readToEnd();
    return take;
}

}  // namespace

const char* const kReceivedLinesQuery = R"(
SELECT l.ItemID, i.Descp, l.Unit, l.Conver, l.Rate, l.taxper, l.SrNo, l.EngNo,
       l.taxper1, l.taxper2, l.taxper3, l.taxper4, l.TaxPer5,
       l.TaxAcc1, l.TaxAcc2, l.TaxAcc3, l.TaxAcc4, l.TaxAcc5,
       SUM(l.Qty) AS Qty, SUM(l.Amount) AS Amount, SUM(l.TaxAmt) AS TaxAmt,
       SUM(l.TaxAmt1) AS TaxAmt1, SUM(l.TaxAmt2) AS TaxAmt2, SUM(l.TaxAmt3) AS TaxAmt3,
       SUM(l.TaxAmt4) AS TaxAmt4, SUM(l.TaxAmt5) AS TaxAmt5,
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
    auto take = headerOf(connection, "POVP", poDocNo, locId);
    if (!take)
        return std::nullopt;
    db::Query lines(connection,
                    "SELECT s.*, i.Descp FROM POSTAT s JOIN ICITEM i ON i.ItemID = s.ItemID"
                    " WHERE s.DocNo = ? AND s.LocID = ?"
                    " AND s.Qty - COALESCE(s.Received, 0) + COALESCE(s.Returned, 0) > 0 ORDER BY s.detailid");
    lines.exec({db::Value(poDocNo), db::Value(locId)});
    const LineColumns columns(lines);
    const int received = LineColumns::indexOf(lines, "Received");
    const int returned = LineColumns::indexOf(lines, "Returned");
    while (lines.next())
        take->lines.push_back(outstandingLine({columns.lineOf(lines), LineColumns::decimalAt(lines, received),
                                               LineColumns::decimalAt(lines, returned)}));
    return take;
}

std::optional<DocumentTake> takeReceipt(db::Connection& connection, std::int64_t recDocNo, std::int64_t locId)
{
    auto take = headerOf(connection, "ICRECH", recDocNo, locId);
    if (!take)
        return std::nullopt;
    db::Query& lines = connection.prepared(kReceivedLinesQuery);
    lines.exec({db::Value(locId), db::Value(recDocNo), db::Value(locId), db::Value(recDocNo)});
    const LineColumns columns(lines);
    const int returned = LineColumns::indexOf(lines, "Returned");
    while (lines.next()) {
        const ReceivedLine received{columns.lineOf(lines), LineColumns::decimalAt(lines, returned)};
        if (returnableQuantity(received) > core::Decimal())
            take->lines.push_back(returnableLine(received));
    }
    return take;
}

}  // namespace inventory::receipts
