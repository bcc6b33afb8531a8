#pragma once

#include "pos/payment/payment_lines.h"

#include <cstdint>

namespace db {
class Connection;
}

namespace pos {

// Fills the line's description and type from the location's mode that its
// typed number names: an empty number empties the description and keeps
// the type; a number the location lacks gives the type NotOfLocation.
void lookUpPaymentMode(db::Connection& connection, std::int64_t location, PaymentLine& line);

// The payment lines of a sale's receipt (the lowest receipt number of the
// location that carries the sale's number), in the order written; lines of
// modes the location no longer has are left out.
PaymentLines salePaymentLines(db::Connection& connection, std::int64_t location, std::int64_t saleDocNo,
                              PaymentLinesOptions options = PaymentLinesOptions::saleDialog());

}  // namespace pos
