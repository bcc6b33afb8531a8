/*
 * Decides whether a receipt, return or opening may be saved, judging its header against the
 * database and giving back the first refusal met. headerRefusal runs the helpers in a fixed order,
 * and the order matters: a purchase order is compared with a vendor that has already passed its
 * own check. An opening skips the vendor and the purchase order, and the receipt returned against
 * is looked at for a return alone. The checks read rows and change none, so an empty answer leaves
 * the saving to the caller.
 */
#include "inventory/receipts/receipt_header_check.h"

#include "common/inventory.h"
#include "platform/db/query.h"

namespace inventory::receipts {

namespace {

using Icon = ReceiptRefusal::Icon;

std::optional<ReceiptRefusal> locationRefusal(db::Connection& connection, const common::Inventory& inventory,
                                              const QString& user, std::int64_t locId)
{
    db::Query location(connection, "SELECT LocID FROM ICLOC WHERE LocID = ?");
    location.exec({static_cast<long long>(locId)});
    if (!location.next())
        return ReceiptRefusal{"Location not found.", Icon::Exclamation};
    // The right is asked after the row was found, so that an unknown location and a forbidden one
    // get different messages.
    if (!inventory.getLocRights(user, std::int32_t(locId), 0))
        return ReceiptRefusal{"You are not authorized this location.", Icon::Information, "Find Loc"};
    return std::nullopt;
}

std::optional<ReceiptRefusal> vendorRefusal(db::Connection& connection, const ReceiptHeader& header)
{
    const QString empty = QStringLiteral("Empty supplier can not be allowed.");
    // An unset entry counts as no supplier, but entry 0 passes here; it is looked up further down
    // if the account has a sub ledger.
    if (header.accountId.isEmpty() || header.accountId == kNoVendor || !header.subAccId)
        return ReceiptRefusal{empty, Icon::Exclamation, {}, true};
    db::Query account(connection, "SELECT SubLedger FROM GLAMF WHERE AccountID = ? AND SLType IN (1, 3)");
    account.exec({header.accountId});
    if (!account.next())
        return ReceiptRefusal{
            "Account Code not found in chart of account or Account code has not set to Vendor account.",
            Icon::Exclamation};
    // Without a sub ledger the entry is not looked up, whatever its value.
    if (!account.flag("SubLedger"))
        return std::nullopt;
    db::Query entry(connection, "SELECT SubAccID FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?");
    entry.exec({header.accountId, static_cast<long long>(*header.subAccId)});
    if (!entry.next())
        return ReceiptRefusal{"Sub Ledger Code Code not found.", Icon::Exclamation};
    return std::nullopt;
}

// The order or receipt a document was taken from: there at the location,
// of the same vendor and not dated after the document (a null column
// passes its own comparison).
std::optional<ReceiptRefusal> sourceRefusal(db::Connection& connection, const QString& table, std::int64_t docNo,
                                            const ReceiptHeader& header, const ReceiptRefusal& missing,
                                            const ReceiptRefusal& mismatch)
{
    // A table name cannot be a bound value, so it goes into the text; headerRefusal passes fixed
    // names, and the number and location stay bound.
    db::Query source(connection,
                     QString("SELECT AccountID, SubAccID, DocDate FROM %1 WHERE DocNo = ? AND LocID = ?").arg(table));
    source.exec({static_cast<long long>(docNo), static_cast<long long>(header.locId)});
    if (!source.next())
        return missing;
    const bool otherAccount =
        !source.isNull("AccountID") && QString::compare(source.text("AccountID"), header.accountId, Qt::CaseInsensitive) != 0;
    // A header without an entry compares as 0, so it matches a source whose entry is 0.
    const bool otherEntry = !source.isNull("SubAccID") && source.integer("SubAccID") != header.subAccId.value_or(0);
    // The same day passes: a source of 5 March suits a document of 5 March and refuses one of 4
    // March.
    const bool later = !source.isNull("DocDate") && source.date("DocDate") > header.docDate;
    if (otherAccount || otherEntry || later)
        return mismatch;
    return std::nullopt;
}

}  // namespace

std::optional<ReceiptRefusal> headerRefusal(db::Connection& connection, const common::Inventory& inventory,
                                            const QString& user, const ReceiptDocument& document)
{
    const ReceiptHeader& header = document.header;
    if (auto refusal = locationRefusal(connection, inventory, user, header.locId))
        return refusal;
    if (!document.isOpening()) {
        if (auto refusal = vendorRefusal(connection, header))
            return refusal;
        // 0 means that no order was named, so there is nothing to compare.
        if (header.poDocNo != 0)
            if (auto refusal = sourceRefusal(
                    connection, "POH", header.poDocNo, header,
                    {"Invalid Entry. Purchase order not found.", Icon::Critical, "Error"},
                    {"Invalid Entry. Supplier is mismatching with Purchase Order Supplier or Date is invalid.",
                     Icon::Exclamation}))
                return refusal;
    }
    if (document.isReturn() && header.recDocNo != 0)
        if (auto refusal = sourceRefusal(connection, "ICRECH", header.recDocNo, header,
                                         {"Invalid Entry. Receipt Number not found.", Icon::Critical, "Error"},
                                         {"Supplier is mismatching with Receipt Number Supplier", Icon::Exclamation}))
            return refusal;
    // The withholding percent can be 0 because just the quantity is read. The total counts, not
    // the single line: a line of 0 beside a line of 3 passes.
    if (document.totals(0).quantity.isZero())
        return ReceiptRefusal{"Empty voucher can not be saved.", Icon::Exclamation};
    return std::nullopt;
}

}  // namespace inventory::receipts
