#pragma once

namespace costing {
class ItemCost;
}
namespace db {
class Connection;
}

#include "pos/sales/line_check.h"

namespace pos {

struct SaleSaveRequest;

// The inventory options a sale's stock follows; no row sets neither.
LineCheckRules saleStockRules(db::Connection& connection, bool saleReturnRight);

// What the sale store refuses before it writes, whoever calls it: the
// screen's own checks (SaleChecks, under the company's inventory options
// and the request's sale-return right) but the stock, which the save
// checks where it writes, then ids that name no row (type, customer, items,
// payment modes), lines in a unit not their item's own, dates that are no date, figures beyond what the columns
// hold, a negative rate and money received beyond what the sale takes.
// Throws core::Error with the message; reads on `connection`.
void refuseBadSale(db::Connection& connection, costing::ItemCost& itemCost, const SaleSaveRequest& request);

}  // namespace pos
