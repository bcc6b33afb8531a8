/*
 * Seeds a company with two sample documents, a plain consumption and an adjustment, both saved
 * through ConsumptionStore. The inventory options supply the location and the costing method, so
 * storeOptions() runs before either is asked for. The checks for existing data, location, centre
 * and items all come before the first save, so a company that fails one gets no documents.
 */
#include "inventory/movements/consumptions/demo_consumptions.h"

#include "common/inventory.h"
#include "costing/item_cost.h"
#include "inventory/movements/consumptions/consumption_store.h"
#include "platform/db/query.h"

#include <QStringList>

namespace inventory::consumptions {

void addConsumptionsDemo(db::Connection& company)
{
    common::Inventory inventory;
    inventory.setConnection(&company);
    inventory.storeOptions();
    const QVariant location = inventory.currentLocId() != 0 ? QVariant(qlonglong(inventory.currentLocId()))
                                                            : db::scalar(company, "SELECT MIN(LocID) FROM ICLOC");
    const QVariant centre = db::scalar(company, "SELECT MIN(CCID) FROM ICCCNT");
    // MIN over an empty table gives NULL, so isNull() covers a company without locations or cost
    // centres.
    if (location.isNull() || centre.isNull() || db::scalar(company, "SELECT COUNT(*) FROM ICCNSH").toInt() > 0)
        return;
    QStringList items;
    db::Query item(company, "SELECT i.ItemID, i.StockUnit FROM ICITEM i ORDER BY i.ItemID");
    item.exec();
    // Each item adds two strings, its code and then its stock unit, so a size of 4 means two
    // items: items[0] and items[2] are codes, items[1] and items[3] their units.
    while (item.next() && items.size() < 4)
        items << item.text("ItemID") << item.text("StockUnit");
    item.readToEnd();
    if (items.size() < 4)
        return;

    costing::ItemCost cost;
    cost.setConnection(company);
    cost.setCostingMethod(inventory.costingMethod());
    ConsumptionStore store(company, inventory, cost);
    ConsumptionDocument used;
    used.header.docDate = QDate::currentDate();
    used.header.ccId = centre.toString();
    used.header.locId = std::int32_t(location.toLongLong());
    used.header.narration = "Cleaning stock for the workshop";
    used.lines.push_back({items[0], {}, items[1], 1, 2, {}, {}, {}, {}});
    store.save(used, "ADMIN");

    ConsumptionDocument writtenOff = used;
    writtenOff.header.type = ConsumptionType::Adjustment;
    writtenOff.header.narration = "Damaged in the store";
    const core::Decimal unitCost = cost.Cost(used.header.docDate, items[2], used.header.locId, 4, int(store.nextDocNo()));
    writtenOff.lines = {{items[2], {}, items[3], 1, 1, {}, {}, unitCost.round(2), {}}};
    store.save(writtenOff, "ADMIN");
}

}  // namespace inventory::consumptions
