/*
 * Fetches one payment receipt together with the customer's sub-ledger name in a single query.
 */
#include "database/payment_receipt_row.h"

#include "platform/db/query.h"

namespace database {

std::optional<PaymentReceiptRow> spPaymentReceipt(db::Connection& connection, std::int64_t location,
                                                  std::int64_t recId, const QString& typeId)
{
    // Both joins are LEFT, so a receipt whose type or sub-ledger entry is missing still comes
    // back, with NULL in the s columns.
    db::Query receipt(connection,
                      "SELECT r.RecID, r.DocDate, r.CustID, r.TotalAmt, s.SubAccName, s.SubAccID FROM PSPYRECH r"
                      " LEFT JOIN PSCOLL c ON c.LocID = r.CustLocID AND c.TypeID = r.TypeID"
                      " LEFT JOIN GLAMFSL s ON s.AccountID = c.AccountID AND s.SubAccID = r.CustID"
                      " WHERE r.LocID = ? AND r.RecID = ? AND r.TypeID = ?");
    receipt.exec({static_cast<long long>(location), static_cast<long long>(recId), typeId});
    if (!receipt.next())
        return std::nullopt;
    PaymentReceiptRow row{receipt.integer("RecID"), receipt.date("DocDate"), receipt.integer("CustID"),
                          receipt.decimal("TotalAmt"), std::nullopt};
    // SubAccID is the joined key, so NULL here means that no entry matched; a NULL SubAccName
    // alone would not prove that.
    if (!receipt.isNull("SubAccID"))
        row.subAccName = receipt.text("SubAccName");
    return row;
}

}  // namespace database
