#pragma once

#include "pos/sales/line_check.h"

#include <QDate>

namespace costing {
class ItemCost;
}

namespace pos {

// The ledger's document type of a sale.
inline constexpr int kSaleTranType = 6;

// The stock a sale's line checks read from the cost engine: a sale
// numbered `docNo` at the location on the date, it and the later sales of
// the location left out.
StockReader saleStock(costing::ItemCost& itemCost, int locId, QDate docDate, int docNo);

}  // namespace pos
