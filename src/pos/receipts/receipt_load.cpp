/*
 * Rebuilds a stored receipt as a ReceiptDocument. The header comes first, because the later reads
 * take their keys from it: the payment lines by location and number, the settings by customer
 * location and type, the instalments and balance by customer. Nothing is returned when the header
 * can't be found, while a type without settings still loads with default ones.
 */
#include "pos/receipts/receipt_load.h"

#include "core/date_formats.h"
#include "database/debtor_balance.h"
#include "platform/db/query.h"
#include "pos/receipts/instalment_reader.h"
#include "pos/receipts/stored_receipt.h"

namespace pos {

namespace {

void readPaymentLines(db::Connection& connection, ReceiptDocument& receipt)
{
    // Both tables have a Descp, so the mode's is read as ModeName and the line's own keeps its
    // name. The inner join drops a line whose mode is not set up at the location. DetID keeps the
    // lines in their stored order.
    db::Query lines(connection, "SELECT d.PayModeID, m.Descp AS ModeName, d.Descp, d.PDCDate, d.Amount, m.ModeType"
                                " FROM PSPYRECD d JOIN PSRECTYP m ON m.LocID = d.LocID AND m.PayModeID = d.PayModeID"
                                " WHERE d.LocID = ? AND d.RecID = ? ORDER BY d.DetID");
    lines.exec({static_cast<long long>(receipt.locId), static_cast<long long>(receipt.recId)});
    while (lines.next())
        receipt.lines.append({QString::number(lines.integer("PayModeID")), lines.text("ModeName"), lines.text("Descp"),
                              core::reportDateDayFirst(lines.date("PDCDate")), lines.decimal("Amount"),
                              int(lines.integer("ModeType"))});
}

}  // namespace

std::optional<LoadedReceipt> loadReceipt(db::Connection& connection, std::int64_t location, std::int64_t recId,
                                         bool cashier)
{
    if (location == 0 || recId == 0)
        return std::nullopt;
    // The row is read without a lock. Only a caller who is not the cashier is limited by freeOnly.
    const std::optional<StoredReceipt> stored =
        readStoredReceipt(connection, location, recId, {.lock = false, .freeOnly = !cashier});
    if (!stored)
        return std::nullopt;
    LoadedReceipt loaded;
    // Kept apart from the lines, as received() sums those itself and never looks at the stored
    // total.
    loaded.storedTotal = stored->totalAmt;
    loaded.status = stored->status;
    loaded.comNo = stored->comNo;
    ReceiptDocument& receipt = loaded.receipt;
    receipt.locId = location;
    receipt.recId = recId;
    receipt.docDate = stored->docDate;
    receipt.docNo = stored->docNo;
    receipt.custLocId = stored->custLocId;
    receipt.typeId = stored->typeId;
    receipt.custId = stored->custId;
    receipt.postDated = stored->postDated;
    receipt.completed = stored->status == 1;
    // Each pair names a field of the document and the stored field it is filled from. This has to
    // come before applyStoredOn, which saves and restores the due amount and surcharge set here.
    for (const auto& [to, from] : {std::pair{&ReceiptDocument::dueAmt, &StoredReceipt::dueAmt},
                                   {&ReceiptDocument::serviceCharges, &StoredReceipt::serviceCharges},
                                   {&ReceiptDocument::surcharge, &StoredReceipt::surcharge},
                                   {&ReceiptDocument::discount, &StoredReceipt::discount},
                                   {&ReceiptDocument::deferred, &StoredReceipt::deferred}})
        receipt.*to = (*stored).*from;
    receipt.deferredUntil = stored->deferredUntil;
    readPaymentLines(connection, receipt);
    // Must precede applyStoredOn, which needs the surcharge rates and whether the type is a hire
    // sale.
    receipt.applyType(readCollectionSettings(connection, receipt.custLocId, receipt.typeId));
    // Without a full customer key there is nothing to look up, so the instalments stay empty and
    // the stored amounts stand as loaded. Both reads are arguments of one call, so C++ does not
    // fix which of them runs first.
    if (receipt.namesCustomer())
        receipt.applyStoredOn(readInstalments(connection, receipt.custLocId, receipt.typeId, receipt.custId),
                              database::DebtorBalance(connection, receipt.custLocId, receipt.typeId, receipt.custId));
    return loaded;
}

}  // namespace pos
