#include "inventory/receipts/demo_receipts.h"

#include "common/inventory.h"
#include "inventory/receipts/receipt_costing.h"
#include "inventory/receipts/receipt_item_lookup.h"
#include "inventory/receipts/receipt_store.h"
#include "platform/db/query.h"

#include <QDate>

namespace inventory::receipts {

namespace {

using core::Decimal;

// Openings and receipts never ask for stock or costs.
class NoCosting : public ReceiptCosting {
public:
    Decimal itemStock(const QString&, std::int64_t, const QDate&, std::int64_t, bool) override { return {}; }
    Decimal cost(const QDate&, const QString&, std::int64_t, std::int64_t) override { return {}; }
};

ReceiptLine demoLine(db::Connection& company, const QString& itemId, int quantity, const char* rate, bool taxed)
{
    ReceiptLine line;
    line.itemId = itemId;
    takeItem(company, line);
    line.quantity = quantity;
    line.rate = Decimal::parse(rate).value();
    line.amountFromRate();
    line.computeTaxes(taxed);
    return line;
}

}  // namespace

void addReceiptsDemo(db::Connection& company)
{
    const QVariant location = db::scalar(company, "SELECT MIN(LocID) FROM ICLOC");
    if (location.isNull() ||
        db::scalar(company, "SELECT COUNT(*) FROM ICRECH WHERE LocID = ?", {location.toLongLong()}).toInt() > 0)
        return;
    QStringList items;
    db::Query item(company, "SELECT ItemID FROM ICITEM ORDER BY ItemID");
    item.exec();
    while (items.size() < 2 && item.next())
        items << item.text("ItemID");
    db::Query vendor(company, "SELECT s.AccountID, s.SubAccID, s.RegNo FROM GLAMFSL s"
                              " JOIN GLAMF a ON a.AccountID = s.AccountID WHERE a.SLType IN (1, 3)"
                              " ORDER BY s.AccountID, s.SubAccID");
    vendor.exec();
    if (items.isEmpty() || !vendor.next())
        return;

    common::Inventory inventory;
    inventory.setConnection(&company);
    NoCosting costing;
    ReceiptStore store(company, inventory, costing);
    const QDate today = QDate::currentDate();

    ReceiptDocument opening;
    opening.type = DocumentType::Opening;
    opening.header.locId = location.toLongLong();
    opening.header.docDate = today.addDays(-30);
    opening.header.narration = "Opening stock";
    for (const QString& id : items)
        opening.lines.push_back(demoLine(company, id, 20, "95", false));
    store.save(opening, "ADMIN");

    ReceiptDocument receipt;
    receipt.header = opening.header;
    receipt.header.docDate = today.addDays(-2);
    receipt.header.accountId = vendor.text("AccountID");
    receipt.header.subAccId = vendor.integer("SubAccID");
    receipt.header.narration = "Goods received against bill";
    receipt.header.billNo = "INV-1042";
    receipt.header.billDate = today.addDays(-3);
    receipt.header.freight = 150;
    receipt.calcWithholding = true;
    const bool registered = !vendor.text("RegNo").trimmed().isEmpty();
    for (const QString& id : items)
        receipt.lines.push_back(demoLine(company, id, 12, "100", registered));
    store.save(receipt, "ADMIN");
}

}  // namespace inventory::receipts
