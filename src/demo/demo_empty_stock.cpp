/*
 * Picks, among the items with stock left at the shop, the one whose last ledger movement is
 * oldest, and saves one consumption of its whole quantity through the consumption store. The
 * narration doubles as the marker by which a later run finds that the document exists. The item
 * query is finished before the store starts its own work on the same connection.
 */
#include "demo/demo_empty_stock.h"

#include "common/inventory.h"
#include "costing/item_cost.h"
#include "inventory/movements/consumptions/consumption_store.h"
#include "platform/db/query.h"

namespace demo {

namespace {

const char* const kNarration = "Last of the stock opened for tasting";

}  // namespace

void addEmptyStockDemo(db::Connection& company)
{
    common::Inventory inventory;
    inventory.setConnection(&company);
    inventory.storeOptions();
    const std::int32_t shop = inventory.currentLocId();
    const QVariant centre = db::scalar(company, "SELECT MIN(CCID) FROM ICCCNT");
    if (shop == 0 || centre.isNull()
        || !db::scalar(company, "SELECT 1 FROM ICCNSH WHERE Narration = ?", {QString::fromLatin1(kNarration)}).isNull())
        return;
    // Each movement is brought to stock units before summing: 2 at Conver 12 and -4 at Conver 1
    // leave 20. Items last moved on the same day are taken by lowest ItemID.
    db::Query slowest(company, "SELECT l.ItemID, i.StockUnit, ROUND(SUM(l.Qty * l.Conver), 4) AS Stock, MAX(l.DocDate) AS Moved"
                               " FROM ICLEDG l JOIN ICITEM i ON i.ItemID = l.ItemID WHERE l.LocID = ?"
                               " GROUP BY l.ItemID, i.StockUnit HAVING ROUND(SUM(l.Qty * l.Conver), 4) > 0"
                               " ORDER BY Moved, l.ItemID");
    slowest.exec({shop});
    if (!slowest.next())
        return;
    const QString item = slowest.text("ItemID");
    const QString unit = slowest.text("StockUnit");
    const core::Decimal stock = slowest.decimal("Stock");
    // Just the first row is wanted, but the rest is read off so that no query is open when the
    // store writes.
    slowest.readToEnd();

    costing::ItemCost cost;
    cost.setConnection(company);
    cost.setCostingMethod(inventory.costingMethod());
    inventory::consumptions::ConsumptionStore store(company, inventory, cost);
    inventory::consumptions::ConsumptionDocument used;
    used.header.docDate = QDate::currentDate();
    used.header.ccId = centre.toString();
    used.header.locId = shop;
    used.header.narration = QString::fromLatin1(kNarration);
    // The quantity is already in stock units, so the line carries StockUnit with a factor of 1.
    used.lines.push_back({item, {}, unit, 1, stock, {}, {}, {}, {}});
    store.save(used, "ADMIN");
}

}  // namespace demo
