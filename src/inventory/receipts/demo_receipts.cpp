/*
 * Fills a company with sample stock documents, built in memory and written through ReceiptStore
 * like typed ones. It settles the location, items and vendor first and returns before any save if
 * one is missing. The opening is saved first and dated 30 days back, so the later return finds
 * stock to draw on. The receipt and the return each start from the header of the document before
 * them.
 */
#include "inventory/receipts/demo_receipts.h"

#include "common/inventory.h"
#include "inventory/receipts/item_cost_adapter.h"
#include "inventory/receipts/receipt_item_lookup.h"
#include "inventory/receipts/receipt_store.h"
#include "platform/db/query.h"

#include <QDate>

namespace inventory::receipts {

namespace {

using core::Decimal;

struct ItemAtCost {
    QString itemId;
    Decimal cost;
};

// The order of steps counts: takeItem works from the item code already set, and the amount needs
// both quantity and rate.
ReceiptLine demoLine(db::Connection& company, const ItemAtCost& item, int quantity, bool taxed)
{
    ReceiptLine line;
    line.itemId = item.itemId;
    takeItem(company, line);
    line.quantity = quantity;
    line.rate = item.cost;
    line.amountFromRate();
    line.computeTaxes(taxed);
    return line;
}

// The items and what the shop buys them at: four fifths of the retail price.
std::vector<ItemAtCost> itemsAtCost(db::Connection& company)
{
    std::vector<ItemAtCost> items;
    // The price list is tested in the join, not in a WHERE, so items without a retail price still
    // get a row.
    db::Query item(company, "SELECT i.ItemID, p.Price FROM ICITEM i LEFT JOIN ICPRIC p ON p.ItemID = i.ItemID"
                            " AND p.PriceList = 'RETAIL' ORDER BY i.ItemID");
    item.exec();
    while (item.next()) {
        // Without a retail price 100 is assumed, which gives a cost of 80. A price of 12.99 gives
        // 10.392, stored as 10.39.
        const Decimal price = item.isNull("Price") ? Decimal(100) : item.decimal("Price");
        items.push_back({item.text("ItemID"), Decimal::quotient({price, Decimal(4)}, {Decimal(5)}, 2,
                                                                Decimal::Rounding::HalfAwayFromZero)});
    }
    return items;
}

}  // namespace

void addReceiptsDemo(db::Connection& company)
{
    common::Inventory inventory;
    inventory.setConnection(&company);
    inventory.storeOptions();
    // Stock goes where the options make documents: the shop of the demo.
    const QVariant location = inventory.currentLocId() != 0
                                  ? QVariant(qlonglong(inventory.currentLocId()))
                                  : db::scalar(company, "SELECT MIN(LocID) FROM ICLOC");
    // MIN over an empty ICLOC yields null, which is caught here before the value is used as a
    // number.
    if (location.isNull() ||
        db::scalar(company, "SELECT COUNT(*) FROM ICRECH WHERE LocID = ?", {location.toLongLong()}).toInt() > 0)
        return;
    const std::vector<ItemAtCost> items = itemsAtCost(company);
    // Only the first row is used; the ordering makes that the same vendor on each run over the
    // same data.
    db::Query vendor(company, "SELECT s.AccountID, s.SubAccID, s.RegNo FROM GLAMFSL s"
                              " JOIN GLAMF a ON a.AccountID = s.AccountID WHERE a.SLType IN (1, 3)"
                              " ORDER BY s.AccountID, s.SubAccID");
    vendor.exec();
    if (items.empty() || !vendor.next())
        return;
    const QString vendorAccount = vendor.text("AccountID");
    const std::int64_t vendorId = vendor.integer("SubAccID");
    // A blank registration number counts as none, and the vendor's lines then go untaxed.
    const bool registered = !vendor.text("RegNo").trimmed().isEmpty();
    // The vendor's values are copied out by now; the rest is read off before the same connection
    // serves the item lookups and saves.
    vendor.readToEnd();

    ItemCostAdapter costing;
    costing.engine().setConnection(company);
    costing.engine().setCostingMethod(inventory.costingMethod());
    ReceiptStore store(company, inventory, costing);
    const QDate today = QDate::currentDate();

    // The vendor code keeps its default of no vendor, and the lines are untaxed.
    ReceiptDocument opening;
    opening.type = DocumentType::Opening;
    opening.header.locId = location.toLongLong();
    opening.header.docDate = today.addDays(-30);
    opening.header.narration = "Opening stock";
    for (const ItemAtCost& item : items)
        opening.lines.push_back(demoLine(company, item, 20, false));
    store.save(opening, "ADMIN");

    // The day's goods from the vendor, and a few sent back from them.
    const std::size_t received = std::min<std::size_t>(items.size(), 2);
    ReceiptDocument receipt;
    // The copy carries over the location; the fields that differ are overwritten below.
    receipt.header = opening.header;
    receipt.header.docDate = today;
    receipt.header.accountId = vendorAccount;
    receipt.header.subAccId = vendorId;
    receipt.header.narration = "Goods received against bill";
    receipt.header.billNo = "INV-1042";
    receipt.header.billDate = today.addDays(-1);
    receipt.header.freight = 150;
    receipt.calcWithholding = true;
    for (std::size_t index = 0; index < received; ++index)
        receipt.lines.push_back(demoLine(company, items[index], 12, registered));
    store.save(receipt, "ADMIN");

    ReceiptDocument sentBack;
    sentBack.type = DocumentType::Return;
    // Vendor, date and bill date stay those of the receipt, while its freight must be cleared.
    // Withholding stays off, as it is not part of the header.
    sentBack.header = receipt.header;
    sentBack.header.narration = "Damaged packs sent back";
    sentBack.header.billNo = "DN-0017";
    sentBack.header.freight = 0;
    sentBack.lines.push_back(demoLine(company, items.front(), 2, registered));
    store.save(sentBack, "ADMIN");
}

}  // namespace inventory::receipts
