/*
 * Seeds one sample transfer through the same store that serves the transfer screen, so numbering,
 * checks and costing are those of a real save. It first settles two locations and an item in
 * stock, and leaves quietly if one of them is lacking. A refusal by the store is turned into an
 * exception instead.
 */
#include "inventory/movements/transfers/demo_transfers.h"

#include "common/inventory.h"
#include "core/error.h"
#include "costing/document_costing.h"
#include "inventory/movements/transfers/transfer_line_check.h"
#include "inventory/movements/transfers/transfer_store.h"
#include "platform/db/query.h"

#include <QDate>

namespace inventory::transfers {

void addTransfersDemo(db::Connection& company)
{
    if (!db::scalar(company, "SELECT 1 FROM ICTRANH").isNull())
        return;
    common::Inventory inventory;
    inventory.setConnection(&company);
    inventory.storeOptions();
    const QVariant from = inventory.currentLocId() != 0 ? QVariant(qlonglong(inventory.currentLocId()))
                                                        : db::scalar(company, "SELECT MIN(LocID) FROM ICLOC");
    // MIN over an empty table still gives a row, holding null, so null here means that no location
    // exists.
    if (from.isNull())
        return;
    const QVariant to = db::scalar(company, "SELECT MIN(LocID) FROM ICLOC WHERE LocID <> ?", {from.toLongLong()});
    // At least 5 in stock for the 3 moved below, so the from-location keeps 2 or more.
    db::Query item(company, "SELECT ItemID, Descp, StockUnit FROM CurrentStock WHERE LocID = ? AND Stock >= 5"
                            " ORDER BY ItemID");
    item.exec({from.toLongLong()});
    if (to.isNull() || !item.next())
        return;
    TransferDocument document;
    document.header.fromLocId = from.toLongLong();
    document.header.toLocId = to.toLongLong();
    document.header.docDate = QDate::currentDate();
    document.header.narration = "Stock for the warehouse";
    TransferLine& line = document.lines.emplace_back();
    line.itemId = item.text("ItemID");
    line.description = item.text("Descp");
    line.unit = item.text("StockUnit");
    line.conversion = 1;
    line.qty = 3;
    // Finishes the open result before the store works on the same connection.
    item.readToEnd();

    costing::EngineCosting costing(kTransferOut);
    costing.engine().setConnection(company);
    costing.engine().setCostingMethod(inventory.costingMethod());
    const TransferSave saved = TransferStore(company, inventory, costing).save(document, "ADMIN");
    if (saved.refusal)
        throw core::Error(saved.refusal->message);
}

}  // namespace inventory::transfers
