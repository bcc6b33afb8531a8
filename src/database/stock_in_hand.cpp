#include "database/stock_in_hand.h"

#include "database/inventory_ledger.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <vector>

namespace database {

core::Decimal stockInHand(db::Connection& connection, const QString& itemId, std::int64_t locId)
{
    // One row from the kinds' sums, by a statement the connection keeps.
    const QString sql = "SELECT SUM(Stock) AS Stock FROM (" +
                        ledgerBranches({"SUM(Qty * Conver) AS Stock"}, "ItemID = ? AND LocID = ?", connection.dialect()) +
                        ") kinds";
    std::vector<db::Value> values;
    for (std::size_t kind = 0; kind < ledgerKinds().size(); ++kind) {
        values.emplace_back(itemId);
        values.emplace_back(static_cast<long long>(locId));
    }
    db::Query& query = connection.prepared(sql);
    query.exec(values);
    const core::Decimal stock = query.next() ? query.decimal("Stock") : core::Decimal();
    query.readToEnd();
    return stock;
}

}  // namespace database
