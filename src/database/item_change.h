#pragma once

#include "platform/spreadsheet/sheet.h"

#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace database {

// Makes `to` take the place of the item code `from` in one transaction:
// every column of itemCodeColumns() is rewritten. When `to` is no item yet
// the item is renamed (its row gets the code, its segments and its own
// linked code without dashes); when it is, the two are combined: where a
// key would hold both items' rows (units, linked codes, picture, prices,
// reorder levels) the to item's row stays, and the from item is deleted.
// Sales summaries, discounts and the change log keep the old code.
// Throws core::Error, changing nothing, for an empty or ill-formed code,
// equal codes, a from code not in ICITEM, and on a rename a to code whose
// segments are not in ICSEG1 to ICSEG3.
void sp_itemchange(db::Connection& connection, const QString& from, const QString& to);
// The same inside the caller's running transaction.
void itemChangeWithin(db::Connection& connection, const QString& from, const QString& to);

// Runs the change for every row of a sheet ("fromitemid", "toitemid") in
// one transaction: a refused pair changes nothing at all and is named by
// sheet and row. `step(from, to)` is told before each pair, for the
// progress. Returns the pairs changed.
int changeItemCodes(db::Connection& connection, const platform::Sheet& sheet,
                    const std::function<void(const QString& from, const QString& to)>& step = {});

}  // namespace database
