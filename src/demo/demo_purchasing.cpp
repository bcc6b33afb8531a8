/*
 * Carries one purchase through three linked documents: a requisition dated two days back, an order
 * dated yesterday and a receipt dated today. Each hands its number on, the requisition's to the
 * order and the order's to the receipt. Without a location or a vendor nothing is written, and a
 * refusal of the requisition or the order is thrown as an error. The order and the receipt use the
 * same vendor and the same rate.
 */
#include "demo/demo_purchasing.h"

#include "common/inventory.h"
#include "core/error.h"
#include "inventory/receipts/item_cost_adapter.h"
#include "inventory/receipts/receipt_item_lookup.h"
#include "inventory/receipts/receipt_store.h"
#include "platform/db/query.h"
#include "purchasing/orders/order_store.h"
#include "purchasing/requisitions/requisition_store.h"

#include <QDate>

namespace demo {

namespace {

using core::Decimal;

// The party the order and the receipt are made out to. A RegNo that is not blank makes it
// registered, which is passed to the tax computation of both documents.
struct Vendor {
    QString accountId;
    std::int64_t subAccId = 0;
    bool registered = false;
};

// Takes the lowest account and sub-account among those whose account has SLType 1 or 3, so the
// choice is the same on each run over the same data. Gives nothing when there is no such party.
std::optional<Vendor> firstVendor(db::Connection& company)
{
    db::Query vendor(company, "SELECT s.AccountID, s.SubAccID, s.RegNo FROM GLAMFSL s"
                              " JOIN GLAMF a ON a.AccountID = s.AccountID WHERE a.SLType IN (1, 3)"
                              " ORDER BY s.AccountID, s.SubAccID");
    vendor.exec();
    if (!vendor.next())
        return std::nullopt;
    return Vendor{vendor.text("AccountID"), vendor.integer("SubAccID"), !vendor.text("RegNo").trimmed().isEmpty()};
}

// The shop asks for three items: a dozen more than it holds of each.
std::int64_t raiseRequisition(db::Connection& company, std::int32_t locId, const QDate& day)
{
    purchasing::requisitions::RequisitionStore store(company);
    purchasing::requisitions::RequisitionDocument requisition;
    requisition.header.locId = locId;
    requisition.header.docDate = day;
    requisition.header.arrivalDate = day.addDays(7);
    requisition.header.narration = "Shelves running low";
    // The items are read first: on PostgreSQL a query run meanwhile drops the rows not read yet.
    db::Query item(company, "SELECT ItemID, StockUnit FROM ICITEMV ORDER BY ItemID");
    item.exec();
    while (item.next() && requisition.lines.size() < 3) {
        purchasing::requisitions::RequisitionLine& line = requisition.lines.emplace_back();
        line.itemId = item.text("ItemID");
        line.unit = item.text("StockUnit");
        line.conversion = 1;
    }
    // The loop stops at three lines while rows may be left, so they are read off before the store
    // is asked for stock.
    item.readToEnd();
    for (purchasing::requisitions::RequisitionLine& line : requisition.lines) {
        line.qtyInHand = store.qtyInHand(line.itemId, locId);
        // Stock below zero counts as none: 30 in hand asks for 42, while -5 asks for 12. The
        // quantity is thus at least 12.
        line.qty = std::max(line.qtyInHand, Decimal()) + 12;
        // Comes after both quantities are set on the line.
        line.computeRequired();
    }
    const auto saved = store.save(requisition, "ADMIN");
    if (saved.refusal)
        throw core::Error(saved.refusal->message);
    // A missing number becomes 0, which the caller takes as nothing to order from.
    return saved.number.value_or(0);
}

}  // namespace

void addPurchasingDemo(db::Connection& company)
{
    // The requisition is the first document written, so finding one marks the whole chain as added
    // before.
    if (!db::scalar(company, "SELECT 1 FROM REQH").isNull())
        return;
    common::Inventory inventory;
    inventory.setConnection(&company);
    inventory.storeOptions();
    // A current location of 0 means none is set, and the lowest LocID is used instead. MIN over an
    // empty table gives null, which ends the run below.
    const QVariant location = inventory.currentLocId() != 0 ? QVariant(qlonglong(inventory.currentLocId()))
                                                            : db::scalar(company, "SELECT MIN(LocID) FROM ICLOC");
    const std::optional<Vendor> vendor = firstVendor(company);
    if (location.isNull() || !vendor)
        return;
    const auto locId = std::int32_t(location.toLongLong());
    const QDate today = QDate::currentDate();
    const std::int64_t reqNo = raiseRequisition(company, locId, today.addDays(-2));
    if (reqNo == 0)
        return;

    // Purchasing pulls it into an order at a price of 50 a stock unit.
    purchasing::orders::OrderStore orders(company);
    std::optional<purchasing::orders::PulledRequisition> pulled = orders.pullRequisition(reqNo, locId);
    if (!pulled)
        return;
    purchasing::orders::OrderDocument order;
    order.header.locId = locId;
    order.header.docDate = today.addDays(-1);
    order.header.arrivalDate = today.addDays(5);
    order.header.accountId = vendor->accountId;
    order.header.subAccId = QString::number(vendor->subAccId);
    order.header.narration = pulled->narration;
    order.header.reqNo = reqNo;
    // The lines are moved out, so pulled->lines must not be read after this; the receipt below
    // takes its item and quantity from order.lines.
    order.lines = std::move(pulled->lines);
    for (purchasing::orders::OrderLine& line : order.lines) {
        line.rate = 50;
        // The rate has to be set first, as the amount follows from it.
        line.computeAmount();
        line.computeTax(vendor->registered);
    }
    const purchasing::orders::OrderSave saved = orders.save(order, "ADMIN");
    if (saved.refusal)
        throw core::Error(saved.refusal->message);

    // Half of the first line came in today: the order stays pending.
    inventory::receipts::ReceiptDocument receipt;
    receipt.header.locId = locId;
    receipt.header.docDate = today;
    receipt.header.accountId = vendor->accountId;
    receipt.header.subAccId = vendor->subAccId;
    receipt.header.narration = "First delivery against the order";
    // This number ties the receipt to the order it delivers against.
    receipt.header.poDocNo = saved.number.value_or(0);
    inventory::receipts::ReceiptLine& line = receipt.lines.emplace_back();
    line.itemId = order.lines.front().itemId;
    // The line's item id must be set before this call, which has nothing else to tell it the item.
    inventory::receipts::takeItem(company, line);
    // Rounded to whole units with halves going up: 12 ordered gives 6, and 15 gives 7.5 and so 8.
    // As at least 12 are asked for, part of the line stays open.
    line.quantity = Decimal::quotient({order.lines.front().qty}, {Decimal(2)}, 0, Decimal::Rounding::HalfAwayFromZero);
    line.rate = 50;
    line.amountFromRate();
    line.computeTaxes(vendor->registered);
    inventory::receipts::ItemCostAdapter costing;
    // The costing engine gets its connection and method before the store is handed the adapter.
    costing.engine().setConnection(company);
    costing.engine().setCostingMethod(inventory.costingMethod());
    inventory::receipts::ReceiptStore(company, inventory, costing).save(receipt, "ADMIN");
}

}  // namespace demo
