#pragma once

#include "database/document_store.h"
#include "inventory/receipts/receipt_document.h"

namespace inventory::receipts {

// Receipts and openings share ICRECH/ICRECD and one sequence per location;
// returns to vendors have ICRETH/ICRETD.
inline database::DocumentTables tablesOf(DocumentType type)
{
    if (type == DocumentType::Return)
        return {QStringLiteral("ICRETH"), QStringLiteral("ICRETD"), QStringLiteral("DocNo"), QStringLiteral("DocDate")};
    return {QStringLiteral("ICRECH"), QStringLiteral("ICRECD"), QStringLiteral("DocNo"), QStringLiteral("DocDate")};
}

}  // namespace inventory::receipts
