#pragma once

#include "finder/lookup.h"
#include "inventory/receipts/receipt_document.h"
#include "docscreen/frame_lookups.h"

#include <cstdint>

namespace inventory::receipts {

// The lookups of the receipt screen; each names everything it needs, so
// nothing of an earlier lookup on the shared Finder carries over. `typed`
// is the box's or cell's text, where the list opens.
using docscreen::itemLookup;
using docscreen::locationLookup;
using docscreen::unitLookup;
finder::Lookup vendorAccountLookup(const QString& typed, QWidget* owner);
finder::Lookup vendorEntryLookup(const QString& accountId, const QString& typed, QWidget* owner);
// The documents of the type at the location, as the frame lists documents.
finder::Lookup documentLookup(DocumentType type, std::int64_t locId, const QString& typed, QWidget* owner);
finder::Lookup orderLookup(const QString& typed, QWidget* owner);

}  // namespace inventory::receipts
