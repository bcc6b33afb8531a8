/*
 * Builds one order in memory and saves it as "ADMIN". Settings, switches and price list are set
 * before the lines, because looking up an item and committing its quantity both read them from the
 * order. Stopping at the early tests leaves the company's orders as they were.
 */
#include "pos/orders/demo_orders.h"

#include "common/pos.h"
#include "platform/db/query.h"
#include "pos/orders/order_document.h"
#include "pos/orders/order_store.h"
#include "pos/pricing/sale_item_lookup.h"
#include "pos/pricing/line_columns.h"
#include "pos/pricing/sale_options.h"

namespace pos {

void addOrdersDemo(db::Connection& company)
{
    if (!db::scalar(company, "SELECT 1 FROM PSOrdH").isNull())
        return;
    std::vector<QString> items;
    {
        db::Query item(company, "SELECT ItemID FROM ICITEM ORDER BY ItemID");
        item.exec();
        while (item.next() && items.size() < 2)
            items.push_back(item.text("ItemID"));
        item.readToEnd();
    }
    if (items.size() < 2)
        return;
    // A missing or null setting turns into 0 here and so into location 1 below.
    const int fixed = db::scalar(company, "SELECT CurrentLocID FROM ICSETUP").toInt();
    common::POS options;
    options.setConnection(&company);
    options.storeOptions();

    OrderDocument order;
    order.header.locId = fixed != 0 ? fixed : 1;
    order.header.docDate = QDate::currentDate();
    order.header.typeId = "CASH";
    order.header.narration = "Shop fitting order";
    order.settings.pricesIncludeTax = options.salesTaxIncluded();
    order.settings.withholdingPercent = loadSaleOptions(company).withholdingPercent;
    order.switches.withholdingTax = false;
    order.switches.listDiscount = true;
    order.switches.calculateFed = true;
    order.setPriceList(PriceList::load(
        company, db::scalar(company, "SELECT PriceList FROM ICPRC WHERE PriceList = 'RETAIL'").toString()));
    SaleItemLookup lookup(company);
    const int quantities[] = {3, 2};
    // The list holds exactly two items at this point, which keeps the index within quantities.
    for (std::size_t i = 0; i < items.size(); ++i) {
        SaleLine line;
        line.itemCode = items[i];
        lookup.lookupItem(line, order.priceList(), order.withholding());
        line.qty = core::Decimal(quantities[i]);
        // The quantity must be in the line first: the commit works out the line's figures and
        // taxes from it.
        order.commitCell(line, ColQty);
        order.lines.push_back(line);
    }
    saveOrder(company, order, 0, "ADMIN");
}

}  // namespace pos
