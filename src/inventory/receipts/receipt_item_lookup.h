#pragma once

#include "inventory/receipts/receipt_line.h"

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace inventory::receipts {

// Fills the line from the item its code names (item code, linked code or
// serial number): the item's own code, description, tax percents and
// accounts, and its stock unit at conversion 1 when the line has no unit.
// An unknown code empties the description, the taxes and the bags, which
// the line check then refuses. Returns whether an item was found.
bool takeItem(db::Connection& connection, ReceiptLine& line);

// The conversion of the line's unit for its item; a unit the item lacks
// falls back to the item's stock unit at conversion 1. The amount and taxes
// are the caller's to follow.
void takeUnit(db::Connection& connection, ReceiptLine& line);

// "Calc Tax": every line's percents and accounts read again from its item,
// its taxes computed when `taxed`, else 0.
void retakeTaxes(db::Connection& connection, std::vector<ReceiptLine>& lines, bool taxed);

// The item's tax set-up as it stands (ICITEMV); nothing for an unknown item.
std::optional<ItemTaxes> itemTaxes(db::Connection& connection, const QString& itemId);

}  // namespace inventory::receipts
