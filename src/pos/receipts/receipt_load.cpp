#include "pos/receipts/receipt_load.h"

#include "core/date_formats.h"
#include "platform/db/query.h"
#include "pos/receipts/instalment_reader.h"
#include "pos/receipts/instalment_summary.h"

namespace pos {

std::optional<LoadedReceipt> loadReceipt(db::Connection& connection, std::int64_t location, std::int64_t recId,
                                         bool cashier)
{
    if (location == 0 || recId == 0)
        return std::nullopt;
    QString sql = "SELECT DocDate, DocNo, CustLocID, TypeID, CustID, DueAmt, ServiceChrgs, SurchAmt, Disc, DeffAmt,"
                  " DeffDate, TotalAmt, PDC, Status, ComNo FROM PSPYRECH WHERE LocID = ? AND RecID = ?";
    if (!cashier)
        sql += " AND COALESCE(DocNo, 0) = 0";
    db::Query header(connection, sql);
    header.exec({static_cast<long long>(location), static_cast<long long>(recId)});
    if (!header.next())
        return std::nullopt;
    LoadedReceipt loaded;
    ReceiptDocument& receipt = loaded.receipt;
    receipt.locId = location;
    receipt.recId = recId;
    receipt.docDate = header.date("DocDate");
    receipt.docNo = header.integer("DocNo");
    receipt.custLocId = header.integer("CustLocID");
    receipt.typeId = header.text("TypeID");
    receipt.custId = header.integer("CustID");
    receipt.dueAmt = header.decimal("DueAmt");
    receipt.serviceCharges = header.decimal("ServiceChrgs");
    receipt.surcharge = header.decimal("SurchAmt");
    receipt.discount = header.decimal("Disc");
    receipt.deferred = header.decimal("DeffAmt");
    if (!header.isNull("DeffDate"))
        receipt.deferredUntil = header.date("DeffDate");
    receipt.postDated = header.integer("PDC") == 1;
    loaded.storedTotal = header.decimal("TotalAmt");
    loaded.status = int(header.integer("Status"));
    loaded.comNo = header.integer("ComNo");

    db::Query lines(connection, "SELECT d.PayModeID, m.Descp AS ModeName, d.Descp, d.PDCDate, d.Amount, m.ModeType"
                                " FROM PSPYRECD d JOIN PSRECTYP m ON m.LocID = d.LocID AND m.PayModeID = d.PayModeID"
                                " WHERE d.LocID = ? AND d.RecID = ? ORDER BY d.DetID");
    lines.exec({static_cast<long long>(location), static_cast<long long>(recId)});
    while (lines.next())
        receipt.lines.append({QString::number(lines.integer("PayModeID")), lines.text("ModeName"), lines.text("Descp"),
                              core::reportDateDayFirst(lines.date("PDCDate")), lines.decimal("Amount"),
                              int(lines.integer("ModeType"))});

    loaded.settings = readCollectionSettings(connection, receipt.custLocId, receipt.typeId).value_or(CollectionSettings{});
    receipt.share =
        summarizeInstalments(readInstalments(connection, receipt.custLocId, receipt.typeId, receipt.custId),
                             loaded.settings.rates, receipt.docDate)
            .share;
    return loaded;
}

}  // namespace pos
