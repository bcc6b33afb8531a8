/*
 * Wraps the cost engine as a stock reader; the reader holds itemCost by reference, so the engine
 * must outlive it.
 */
#include "pos/sales/sale_stock.h"

#include "costing/item_cost.h"

namespace pos {

StockReader saleStock(costing::ItemCost& itemCost, int locId, QDate docDate, int docNo)
{
    return [&itemCost, locId, docDate, docNo](const QString& code, bool isSerial) {
        return itemCost.ItemStock(code, locId, docDate, kSaleTranType, docNo, isSerial);
    };
}

}  // namespace pos
