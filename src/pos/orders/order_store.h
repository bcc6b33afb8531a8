#pragma once

#include "core/decimal.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace pos {

class OrderDocument;
struct SaleLine;
struct WithholdingTax;

// The number a new order of the location would take now (0 for no
// location); the save takes it again.
std::int64_t nextOrderNo(db::Connection& connection, int locId);

// Saves the order in one transaction on `connection` (a save's own): a new
// one (editedNo 0) under the next number of its location, an edited one
// rewritten in place with all its lines replaced. The totals stored are the
// order's own recompute; a recompute that fails or a box that holds no
// number refuses the save with an error naming it, nothing written, as
// does what refuseBadOrder refuses. Lines with quantity 0 are not saved;
// an empty tax account is stored as Null.
// Returns the number saved, or nothing when the edited order is gone.
std::optional<std::int64_t> saveOrder(db::Connection& connection, OrderDocument& order, std::int64_t editedNo,
                                      const QString& user);

// What a load found.
enum class OrderLoad { Missing, HeaderOnly, WithLines };

// Reads order `docNo` of the order's location into it: the header's
// values, switches and boxes, and, when it has any, its lines in saved
// order (lines of items no longer in the master included); nothing changes
// when there is no such order. Null tax accounts read as empty text, other
// Nulls as 0.
OrderLoad loadOrder(db::Connection& connection, OrderDocument& order, std::int64_t docNo);

// Deletes the order with its lines in one transaction; refused with an
// error while a sale at its location names it. False when there was none.
bool deleteOrder(db::Connection& connection, int locId, std::int64_t docNo);

// One line per item of the master, by item code, priced from the list.
std::vector<SaleLine> priceListLines(db::Connection& connection, const QString& priceList,
                                     const WithholdingTax& withholding);

}  // namespace pos
