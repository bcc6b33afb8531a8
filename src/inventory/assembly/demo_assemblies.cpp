/*
 * Seeds a company with one bill of materials and one assembly built from it. The bill is saved
 * first because the assembly needs its new number, both in the header and to fill the lines. A
 * step that yields nothing ends the run early, so a refused bill leaves no assembly behind.
 */
#include "inventory/assembly/demo_assemblies.h"

#include "common/inventory.h"
#include "costing/document_costing.h"
#include "inventory/assembly/assembly_store.h"
#include "inventory/assembly/bom_store.h"
#include "platform/db/query.h"

#include <QStringList>

namespace inventory::assembly {

void addAssembliesDemo(db::Connection& company)
{
    common::Inventory inventory;
    inventory.setConnection(&company);
    inventory.storeOptions();
    // MIN over an empty ICLOC is null, which is how a company without locations is recognised
    // below.
    const QVariant location = inventory.currentLocId() != 0 ? QVariant(qlonglong(inventory.currentLocId()))
                                                            : db::scalar(company, "SELECT MIN(LocID) FROM ICLOC");
    if (location.isNull() || db::scalar(company, "SELECT COUNT(*) FROM ICBOMH").toInt() > 0)
        return;
    QStringList items;
    db::Query item(company, "SELECT ItemID, StockUnit FROM ICITEM ORDER BY ItemID");
    item.exec();
    while (item.next())
        items << item.text("ItemID") << item.text("StockUnit");
    // Each item adds two entries, ID then unit, so 6 entries mean three items and the last ID sits
    // at 6 - 2 = 4.
    if (items.size() < 6)
        return;
    const QString finished = items[items.size() - 2];

    BomStore bills(company);
    const core::Decimal half = *core::Decimal::parse("0.5");
    const core::Decimal offcut = *core::Decimal::parse("-0.1");
    // The second item appears twice: 0.5 goes in and -0.1 comes back, a net use of 0.4.
    const std::vector<BomLine> lines{
        {items[0], {}, items[1], 1, 2}, {items[2], {}, items[3], 1, half}, {items[2], {}, items[3], 1, offcut}};
    const auto bill = bills.save({0, finished, lines}, "ADMIN");
    if (!bill.bomId)
        return;

    costing::EngineCosting costing(kComponentLedgerType);
    costing.engine().setConnection(company);
    costing.engine().setCostingMethod(inventory.costingMethod());
    // The demo stock may be short: the assembly is made as the options allow.
    AssemblyStore store(company, costing, {inventory.errorOnEmptySerial(), true});
    AssemblyHeader header;
    header.locId = std::int32_t(location.toLongLong());
    header.docDate = QDate::currentDate();
    header.narration = "Assembled from the bill of materials";
    header.bomId = *bill.bomId;
    header.bomQty = 3;
    BillFill fill = store.fillFromBill(*bill.bomId, header.bomQty, header);
    if (!fill.lines)
        return;
    // The filled document carries a header of its own, so the one built above is copied in before
    // saving.
    fill.lines->header = header;
    store.save(std::move(*fill.lines), "ADMIN");
}

}  // namespace inventory::assembly
