#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace pos {

struct LoadedSale;

// Deletes the loaded sale in one transaction, keys, customer and kind taken
// from the load (never from boxes changed since): its receipt with the
// receipt's voucher and lines, its plan, its own voucher (posted or not),
// its lines and header; a hire-sale return gives the sold sale's plan back;
// a hire sale brings the customer's instalments up to date. The edit lock
// is asked again inside the transaction: a receipt completed since the load
// keeps the sale. Any failure rolls back and throws core::Error.
void deleteSale(db::Connection& connection, const LoadedSale& sale, const QString& user);

}  // namespace pos
