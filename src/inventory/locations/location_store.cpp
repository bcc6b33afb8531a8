/*
 * Reads and writes locations in ICLOC, one row per number. Saving checks the number and the text
 * widths first, then adds or replaces the row, with its stamp columns, inside one transaction.
 * Nothing is written if a check throws.
 */
#include "inventory/locations/location_store.h"

#include "core/error.h"
#include "core/text_width.h"
#include "database/row_stamps.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory {

std::optional<Location> LocationStore::find(std::int64_t id) const
{
    db::Query query(connection_,
                    "SELECT LocID, LocName, LocShort, Address, City, Inactive, SURec FROM ICLOC WHERE LocID = ?");
    query.exec({static_cast<long long>(id)});
    if (!query.next())
        return std::nullopt;
    // The number comes from the argument, as the query matched on it; the fields follow the order
    // of Location's members.
    return Location{id,
                    query.text("LocName"),
                    query.text("LocShort"),
                    query.text("Address"),
                    query.text("City"),
                    query.flag("Inactive"),
                    query.flag("SURec")};
}

void LocationStore::save(const Location& location)
{
    // Both ends are allowed: 1 and 999 pass, 0 and 1000 are refused.
    if (location.id < 1 || location.id > 999)
        throw core::Error(QStringLiteral("A location number is 1 to 999."));
    core::requireWidth(location.name, 50, QStringLiteral("The description"));
    core::requireWidth(location.shortName, 15, QStringLiteral("The short name"));
    core::requireWidth(location.address, 50, QStringLiteral("The address"));
    core::requireWidth(location.city, 50, QStringLiteral("The city"));
    db::Transaction transaction(connection_);
    // The upsert is keyed on LocID, so saving an existing number overwrites that location. The two
    // flags are written as 0 or 1 and read back through query.flag in find.
    db::RowWriter(connection_, "ICLOC")
        .upsert(database::stamped(connection_,
                                  {{"LocName", location.name},
                                   {"SURec", int(location.singleUserReceipts)},
                                   {"LocShort", location.shortName},
                                   {"Address", location.address},
                                   {"City", location.city},
                                   {"Inactive", int(location.inactive)}},
                                  {.dbId = "dbid"}),
                {{"LocID", static_cast<long long>(location.id)}});
    transaction.commit();
}

}  // namespace inventory
