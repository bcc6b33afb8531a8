#pragma once

namespace costing {
class ItemCost;
}
namespace db {
class Connection;
}

namespace pos {

class SaleLineFigures;
struct SaleSaveRequest;

// What the sale store refuses before it writes, whoever calls it: the
// screen's own checks (SaleChecks, under the company's inventory options
// and the request's sale-return right), then ids that name no row (type,
// customer, items, payment modes), dates that are no date, figures beyond
// what the columns hold, a negative rate and money received beyond what
// the sale takes. Throws core::Error with the message; reads on `connection`,
// the stock through `figures`.
void refuseBadSale(db::Connection& connection, costing::ItemCost& itemCost, SaleLineFigures& figures,
                   const SaleSaveRequest& request);

}  // namespace pos
