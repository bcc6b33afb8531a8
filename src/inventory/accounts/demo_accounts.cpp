#include "inventory/accounts/demo_accounts.h"

#include "common/demo_account_codes.h"
#include "inventory/accounts/cost_centre_store.h"
#include "inventory/accounts/inventory_accounts_store.h"
#include "inventory/accounts/transaction_type_store.h"
#include "platform/db/query.h"

#include <QStringList>

namespace inventory {

namespace {

// The types the sale and customer screens name: cash, credit and hire.
void addTransactionTypes(db::Connection& company)
{
    TransactionTypeStore types(company);
    const std::pair<const char*, TransactionType> demoTypes[] = {
        {"CASH", {"Cash Sale", 0}}, {"CRED", {"Credit Sale", 0}}, {"HIRE", {"Hire Purchase", 0}}};
    for (const auto& [id, type] : demoTypes) {
        if (!types.find(id))
            types.save(id, type);
    }
}

// Read to the end, so no statement is open while the store writes.
QStringList rows(db::Connection& company, const char* sql)
{
    QStringList values;
    db::Query query(company, QLatin1String(sql));
    query.exec();
    while (query.next())
        values << query.value(0).toString().trimmed();
    return values;
}

// One row per location and item kind (segment 2, the link the inventory
// options keep by default), all on the demo chart's stock accounts.
void addSegmentAccounts(db::Connection& company)
{
    InventoryAccounts accounts;
    accounts.receipts = QLatin1String(demo::stockAccount);
    accounts.returns = QLatin1String(demo::stockAccount);
    accounts.adjustment = QLatin1String(demo::stockAdjustmentAccount);
    accounts.sales = QLatin1String(demo::salesAccount);
    accounts.salesReturns = QLatin1String(demo::salesReturnsAccount);
    accounts.costOfSales = QLatin1String(demo::costOfSalesAccount);
    InventoryAccountsStore store(company);
    const QStringList segments = rows(company, "SELECT Seg2ID FROM ICSEG2 ORDER BY Seg2ID");
    for (const QString& location : rows(company, "SELECT LocID FROM ICLOC ORDER BY LocID"))
        for (const QString& segment : segments)
            if (!store.find(location, segment))
                store.save(location, segment, accounts);
}

// The workshop that consumptions are charged to, on the stock adjustment
// account of the demo chart (none without that chart).
void addCostCentres(db::Connection& company)
{
    CostCentreStore centres(company);
    const QString account = QLatin1String(demo::stockAdjustmentAccount);
    if (!centres.find("WORKSHOP") && centres.account(account))
        centres.save("WORKSHOP", {"Workshop", account, 0});
}

}  // namespace

void addAccountsDemo(db::Connection& company)
{
    addTransactionTypes(company);
    addSegmentAccounts(company);
    addCostCentres(company);
}

}  // namespace inventory
