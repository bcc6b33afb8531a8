/*
 * Describes the lists that the receipt screen opens in the finder, with table, filter, typed text
 * and owner window.
 */
#include "inventory/receipts/receipt_lookups.h"

#include "inventory/receipts/receipt_tables.h"

namespace inventory::receipts {

finder::Lookup vendorAccountLookup(const QString& typed, QWidget* owner)
{
    // The same SLType values as in vendorRefusal, so an account picked here passes that check.
    return {"Chart of Account", "GLAMF", "SLType IN (1,3)", {}, 0, typed, 0, owner};
}

finder::Lookup vendorEntryLookup(const QString& accountId, const QString& typed, QWidget* owner)
{
    return {"Sub Ledgers", "GLAMFSL", "AccountID = ?", {accountId}, 1, typed, 1, owner};
}

finder::Lookup documentLookup(DocumentType type, std::int64_t locId, const QString& typed, QWidget* owner)
{
    return docscreen::documentLookup("Receipts", tablesOf(type).header, std::int32_t(locId), typed, owner);
}

finder::Lookup orderLookup(const QString& typed, QWidget* owner)
{
    return {"PO Finder", "POVP", {}, {}, 0, typed, 1, owner};
}

}  // namespace inventory::receipts
