/*
 * Checks a receipt before it is stored and throws on the first thing wrong. The work has two
 * stages: refuseBadValues looks only at the receipt itself, and refuseUnknownIds then reads the
 * database. The order spares the reads for a receipt that fails on its own values, and it means
 * that customer location, type and customer are known to be filled in when they are looked up.
 */
#include "pos/receipts/receipt_input_check.h"

#include "core/error.h"
#include "database/collection_customer.h"
#include "database/input_checks.h"
#include "pos/receipts/collection_settings.h"
#include "pos/receipts/receipt_check.h"
#include "pos/receipts/receipt_document.h"

namespace pos {

namespace {

using database::refuseOutOfRange;

void refuseBadValues(const ReceiptDocument& receipt, bool allowRefund)
{
    database::refuseInvalidDate(receipt.docDate, QStringLiteral("Document date"));
    if (receipt.deferredUntil)
        database::refuseInvalidOptionalDate(*receipt.deferredUntil, QStringLiteral("Deferred date"));
    // The first entry spells out the pair type and the braces after it take the same one. The
    // order of the list decides which field is reported when several are out of range.
    for (const auto& [value, field] :
         {std::pair{receipt.dueAmt, "Due amount"}, {receipt.surcharge, "Surcharge"},
          {receipt.serviceCharges, "Service charges"}, {receipt.discount, "Discount"},
          {receipt.deferred, "Deferred amount"}})
        refuseOutOfRange(value, field);
    for (const PaymentLine& line : receipt.lines.lines()) {
        refuseOutOfRange(line.amount, QStringLiteral("Amount"));
        if (line.hasChequeDate())
            database::refuseInvalidDate(line.chequeDay(), QStringLiteral("Cheque date"));
    }
    // The sum needs its own check, since lines that each fit can add up to more than is allowed.
    refuseOutOfRange(receipt.received(), QStringLiteral("Received amount"));
    // These are the same rules and messages as on the screen, thrown instead of shown. The minimum
    // and the prepayment question of checkReceipt are not repeated here.
    if (auto refusal = receiptEntryRefusal(receipt))
        throw core::Error(refusal->message);
    if (auto refusal = refundRefusal(receipt, allowRefund))
        throw core::Error(refusal->message);
}

void refuseUnknownIds(db::Connection& connection, const ReceiptDocument& receipt)
{
    const database::IdLookup location{QStringLiteral("Location"), QStringLiteral("ICLOC"), QStringLiteral("LocID")};
    database::refuseUnknownId(connection, location, static_cast<long long>(receipt.locId));
    // The same lookup as for the receipt's location, under another label so that the message names
    // the right field.
    database::refuseUnknownId(connection, {QStringLiteral("Customer location"), location.table, location.column},
                              static_cast<long long>(receipt.custLocId));
    // The settings must be read before the customer is checked, because he is looked up under the
    // type's control account, which comes from them.
    const std::optional<CollectionSettings> collection =
        readCollectionSettings(connection, receipt.custLocId, receipt.typeId);
    if (!collection)
        throw core::Error(QStringLiteral("Transaction type %1 not found.").arg(receipt.typeId));
    if (!database::collectionCustomerName(connection, collection->accountId, receipt.custId))
        throw core::Error(QStringLiteral("Customer %1 not found.").arg(receipt.custId));
    if (receipt.docNo != 0)
        database::refuseUnknownId(connection,
                                  {QStringLiteral("Sale"), QStringLiteral("PSSALEH"), QStringLiteral("DocNo"),
                                   {{QStringLiteral("LocID"), static_cast<long long>(receipt.locId)}}},
                                  static_cast<long long>(receipt.docNo));
    // The modes are gathered so that one call checks them all, within the receipt's location; a
    // mode used on two lines is passed twice.
    std::vector<db::Value> modes;
    for (const PaymentLine& line : receipt.lines.lines())
        modes.emplace_back(static_cast<long long>(line.payModeId()));
    database::refuseUnknownIds(connection,
                               {QStringLiteral("Payment mode"), QStringLiteral("PSRECTYP"), QStringLiteral("PayModeID"),
                                {{QStringLiteral("LocID"), static_cast<long long>(receipt.locId)}}},
                               modes);
}

}  // namespace

void refuseBadReceipt(db::Connection& connection, const ReceiptDocument& receipt, bool allowRefund)
{
    refuseBadValues(receipt, allowRefund);
    refuseUnknownIds(connection, receipt);
}

}  // namespace pos
