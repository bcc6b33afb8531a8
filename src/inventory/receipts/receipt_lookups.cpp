#include "inventory/receipts/receipt_lookups.h"

#include "inventory/receipts/receipt_tables.h"

namespace inventory::receipts {

finder::Lookup locationLookup(const QString& typed, QWidget* owner)
{
    return {"Locations", "ICLoc", {}, {}, 0, typed, 0, owner};
}

finder::Lookup vendorAccountLookup(const QString& typed, QWidget* owner)
{
    return {"Chart of Account", "GLAMF", "SLType IN (1,3)", {}, 0, typed, 0, owner};
}

finder::Lookup vendorEntryLookup(const QString& accountId, const QString& typed, QWidget* owner)
{
    return {"Sub Ledgers", "GLAMFSL", "AccountID = ?", {accountId}, 1, typed, 1, owner};
}

finder::Lookup documentLookup(DocumentType type, std::int64_t locId, const QString& typed, QWidget* owner)
{
    return {"Receipts", tablesOf(type).header, "LocID = ?", {qint64(locId)}, 1, typed, 1, owner};
}

finder::Lookup orderLookup(const QString& typed, QWidget* owner)
{
    return {"PO Finder", "POVP", {}, {}, 0, typed, 1, owner};
}

finder::Lookup itemLookup(const QString& typed, QWidget* owner)
{
    return {"Items", "ICItem", {}, {}, 0, typed, 0, owner};
}

finder::Lookup unitLookup(const QString& itemId, const QString& typed, QWidget* owner)
{
    return {"Units", "ICUnit", "ItemID = ?", {itemId}, 1, typed, 1, owner};
}

}  // namespace inventory::receipts
