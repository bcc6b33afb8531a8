#include "pos/sales/demo_sales.h"

#include "costing/item_cost.h"
#include "database/row_stamps.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "pos/sales/sale_save.h"

#include <QDate>
#include <QStringList>

namespace pos {

namespace {

SaleLine demoSaleLine(const QString& item, int qty, int rate)
{
    SaleLine line;
    line.itemCode = item;
    line.description = item;
    line.unit = QStringLiteral("PCS");
    line.conversion = 1;
    line.qty = qty;
    line.rate = rate;
    line.amount = core::Decimal(qty * rate);
    line.exclTaxAmount = line.amount;
    return line;
}

void addDemoOrder(db::Connection& company, const QStringList& items)
{
    db::Transaction transaction(company);
    db::RowWriter(company, "PSOrdH")
        .insert(database::stamped(company,
                                  {{"LocID", 1},
                                   {"DocNo", 1},
                                   {"docdate", QDate::currentDate()},
                                   {"TypeID", "CASH"},
                                   {"CustID", 0},
                                   {"PriceList", ""},
                                   {"Narration", "Shop fitting order"},
                                   {"TotalQty", core::Decimal(5)},
                                   {"Amount", core::Decimal(3500)},
                                   {"totamt", core::Decimal(3500)}}));
    const int quantities[] = {3, 2};
    for (int i = 0; i < 2; ++i)
        db::RowWriter(company, "PSOrdD")
            .insert({{"DocNo", 1},
                     {"LocID", 1},
                     {"ItemID", items.at(i)},
                     {"Unit", "PCS"},
                     {"Conver", core::Decimal(1)},
                     {"Qty", core::Decimal(quantities[i])},
                     {"Rate", core::Decimal(700)},
                     {"Amount", core::Decimal(quantities[i] * 700)},
                     {"TotAmount", core::Decimal(quantities[i] * 700)}});
    transaction.commit();
}

// Read to the end, so no statement is open while the sale's own connection writes.
QStringList firstDemoItems(db::Connection& company)
{
    QStringList items;
    db::Query query(company, "SELECT ItemID FROM ICITEM ORDER BY ItemID LIMIT 2");
    query.exec();
    while (query.next())
        items << query.text("ItemID");
    return items;
}

}  // namespace

void addSalesDemo(db::Connection& company)
{
    if (!db::scalar(company, "SELECT 1 FROM PSSALEH").isNull() ||
        !db::scalar(company, "SELECT 1 FROM PSOrdH").isNull())
        return;
    const QStringList items = firstDemoItems(company);
    if (items.size() < 2)
        return;

    SaleDocument sale;
    sale.choices.locId = 1;
    sale.choices.docDate = QDate::currentDate();
    sale.choices.typeId = QStringLiteral("CASH");
    sale.lines = {demoSaleLine(items.at(0), 2, 1200), demoSaleLine(items.at(1), 1, 800)};
    sale.totals.quantity = 3;
    sale.totals.amount = 3200;
    sale.totals.billAmount = 3200;
    sale.remarks.narration = QStringLiteral("Counter sale");
    SaleSaveRequest request;
    request.document = &sale;
    request.payment.amountReceived = 3200;
    request.payment.lines.append({"1", "Cash", "", "", core::Decimal(3200), 0});
    request.user = QStringLiteral("ADMIN");
    costing::ItemCost itemCost;
    itemCost.setConnection(company);
    itemCost.setCostingMethod(common::QvCost_Method::MOVING_AVERAGE);
    saveSale(company, itemCost, request);
    addDemoOrder(company, items);
}

}  // namespace pos
