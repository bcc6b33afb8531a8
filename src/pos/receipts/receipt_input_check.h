#pragma once

namespace db {
class Connection;
}

namespace pos {

struct ReceiptDocument;

// What the receipt store refuses before it writes, whoever calls it: the
// screen's own checks of the receipt's values, then locations, the type,
// the customer, the sale and payment modes that name no row, dates that
// are no date and figures beyond what the columns hold. Throws core::Error
// with the message; reads on `connection`.
void refuseBadReceipt(db::Connection& connection, const ReceiptDocument& receipt, bool allowRefund);

}  // namespace pos
