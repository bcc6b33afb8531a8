#include "database/stock_in_hand.h"

#include "database/inventory_ledger.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <vector>

namespace database {

core::Decimal stockInHand(db::Connection& connection, const QString& itemId, std::int64_t locId)
{
    const QString sql =
        ledgerBranches({"SUM(Qty * Conver) AS Stock"}, "ItemID = ? AND LocID = ?", connection.dialect());
    std::vector<db::Value> values;
    for (std::size_t kind = 0; kind < ledgerKinds().size(); ++kind) {
        values.emplace_back(itemId);
        values.emplace_back(static_cast<long long>(locId));
    }
    db::Query query(connection, sql);
    query.exec(values);
    core::Decimal stock;
    while (query.next())
        stock += query.decimal("Stock");
    return stock;
}

}  // namespace database
