#pragma once

#include "inventory/receipts/receipt_line.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace inventory::receipts {

// What a document takes from a purchase order or a receipt: the source's
// vendor and narration, whether it was taxed, and its lines still open.
struct DocumentTake {
    QDate docDate;  // a receipt's date; invalid for an order (today stands)
    QString accountId;
    std::int64_t subAccId = 0;
    QString narration;
    std::int64_t poDocNo = 0;  // a receipt's own order
    bool calcTax = true;
    std::vector<ReceiptLine> lines;
};

// The grouped query of a receipt take: alike lines of one receipt summed,
// with the stock units returned against it per item. Binds the location
// and receipt number twice.
extern const char* const kReceivedLinesQuery;

// A pending order of the location with each line's quantity still to come
// (POVP, POSTAT); nothing when the order is not pending there. Lines whose
// item is no longer in the master are left out.
std::optional<DocumentTake> takeOrder(db::Connection& connection, std::int64_t poDocNo, std::int64_t locId);

// A receipt of the location with what may still be returned of its lines,
// grouped as alike lines, returns counted per item in stock units.
std::optional<DocumentTake> takeReceipt(db::Connection& connection, std::int64_t recDocNo, std::int64_t locId);

}  // namespace inventory::receipts
