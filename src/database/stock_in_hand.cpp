#include "database/stock_in_hand.h"

#include "database/inventory_ledger.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <vector>

namespace database {

core::Decimal stockInHand(db::Connection& connection, const QString& itemId, std::int64_t locId)
{
    // One row from the kinds' sums, by a statement the connection keeps; its
    // text is made once a back end (a screen asks for every line typed).
    const auto text = [](db::Backend backend) {
        return "SELECT SUM(Stock) AS Stock FROM (" +
               ledgerBranches({"SUM(Qty * Conver) AS Stock"}, "ItemID = ? AND LocID = ?", db::Dialect::of(backend)) +
               ") kinds";
    };
    static const QString sqlite = text(db::Backend::SQLite);
    static const QString postgres = text(db::Backend::PostgreSQL);
    const QString& sql = connection.backend() == db::Backend::SQLite ? sqlite : postgres;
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
