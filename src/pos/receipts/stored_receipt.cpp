/*
 * Reads one receipt row into a StoredReceipt and answers two questions asked before a change:
 * whether its status locks it and whether its type is a hire type. readStoredReceipt leaves
 * hireSale false, so paysInstalments() stays false until the caller fills it, for which isHireType
 * needs custLocId rather than the receipt's own location.
 */
#include "pos/receipts/stored_receipt.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

namespace pos {

std::optional<StoredReceipt> readStoredReceipt(db::Connection& connection, std::int64_t location, std::int64_t recId,
                                               StoredReceiptRead how)
{
    QString sql = "SELECT DocDate, CustLocID, TypeID, CustID, DocNo, Status, ComNo, TotalAmt, SurchAmt, ServiceChrgs,"
                  " Disc, DueAmt, DeffAmt, DeffDate, PDC, LinkDetID FROM PSPYRECH WHERE LocID = ? AND RecID = ?";
    // A null number counts as 0 here, so both are taken as a receipt of no sale.
    if (how.freeOnly)
        sql += " AND COALESCE(DocNo, 0) = 0";
    // Appended last because the locking clause has to follow the whole WHERE condition.
    if (how.lock)
        sql += connection.dialect().forUpdate();
    db::Query row(connection, sql);
    row.exec({static_cast<long long>(location), static_cast<long long>(recId)});
    if (!row.next())
        return std::nullopt;
    StoredReceipt stored;
    stored.locId = location;
    stored.recId = recId;
    stored.docDate = row.date("DocDate");
    stored.custLocId = row.integer("CustLocID");
    stored.typeId = row.text("TypeID");
    stored.custId = row.integer("CustID");
    stored.docNo = row.integer("DocNo");
    stored.status = int(row.integer("Status"));
    stored.comNo = row.integer("ComNo");
    // Pairs each column with a member pointer, so a further amount needs one more entry here and
    // its column in the SELECT.
    for (const auto& [column, amount] : {std::pair{"TotalAmt", &StoredReceipt::totalAmt},
                                         {"SurchAmt", &StoredReceipt::surcharge},
                                         {"ServiceChrgs", &StoredReceipt::serviceCharges},
                                         {"Disc", &StoredReceipt::discount},
                                         {"DueAmt", &StoredReceipt::dueAmt},
                                         {"DeffAmt", &StoredReceipt::deferred}})
        stored.*amount = row.decimal(column);
    if (!row.isNull("DeffDate"))
        stored.deferredUntil = row.date("DeffDate");
    stored.postDated = row.integer("PDC") == 1;
    stored.linkDetId = row.integer("LinkDetID");
    return stored;
}

bool receiptLocked(int status, const QString& user)
{
    // The comparison is case-sensitive: "admin" stays locked out at status 1.
    return status == 1 && user != QLatin1String("ADMIN");
}

bool isHireType(db::Connection& connection, std::int64_t location, const QString& typeId)
{
    const QVariant hire = db::scalar(connection, "SELECT HireSale FROM PSCOLL WHERE LocID = ? AND TypeID = ?",
                                     {static_cast<long long>(location), typeId});
    return hire.toInt() != 0;
}

}  // namespace pos
