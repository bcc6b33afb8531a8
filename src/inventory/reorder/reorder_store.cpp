/*
 * Reads and writes the reorder levels in icreord, addressed by location and item together, and
 * lists the locations to choose from. Reads run directly on the connection, while a save and a
 * delete each open a transaction and commit it as their last step.
 */
#include "inventory/reorder/reorder_store.h"

#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory {

std::vector<LocationChoice> ReorderStore::locations() const
{
    // The reorder screen fills its list in this order, so the sorting by name is what the user
    // sees.
    db::Query query(connection_, "SELECT LocID, LocName FROM ICLOC ORDER BY LocName");
    query.exec();
    std::vector<LocationChoice> list;
    while (query.next())
        list.push_back({query.integer("LocID"), query.text("LocName")});
    return list;
}

std::optional<ReorderLevels> ReorderStore::find(std::int64_t locationId, const QString& itemId) const
{
    db::Query query(connection_, "SELECT MinLevel, MaxLevel, OrdLevel, ProjSales FROM icreord"
                                 " WHERE LocID = ? AND ItemID = ?");
    query.exec({static_cast<long long>(locationId), itemId});
    // An empty result means the pair has no row, which the caller can tell from a row whose levels
    // are all zero.
    if (!query.next())
        return std::nullopt;
    return ReorderLevels{query.decimal("MinLevel"), query.decimal("MaxLevel"), query.decimal("OrdLevel"),
                         query.decimal("ProjSales")};
}

void ReorderStore::save(std::int64_t locationId, const QString& itemId, const ReorderLevels& levels)
{
    db::Transaction transaction(connection_);
    // The first list holds the values, the second the key that decides between updating and
    // inserting. All four levels are written each time.
    db::RowWriter(connection_, "icreord")
        .upsert({{"MinLevel", levels.minimum},
                 {"MaxLevel", levels.maximum},
                 {"OrdLevel", levels.reorder},
                 {"ProjSales", levels.projectedSales}},
                {{"LocID", static_cast<long long>(locationId)}, {"ItemID", itemId}});
    transaction.commit();
}

void ReorderStore::remove(std::int64_t locationId, const QString& itemId)
{
    db::Transaction transaction(connection_);
    db::execute(connection_, "DELETE FROM icreord WHERE LocID = ? AND ItemID = ?",
                {static_cast<long long>(locationId), itemId});
    transaction.commit();
}

}  // namespace inventory
