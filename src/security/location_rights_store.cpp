/*
 * Keeps a user's location rights as UserLocs rows, one for each granted pair of location and type,
 * so a withheld right is a missing row. The list made by locations() is passed to read(), which
 * sets its flags for one user, and then to save(), which writes the flags back.
 */
#include "security/location_rights_store.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <map>
#include <utility>

namespace security {

LocationRightsStore::LocationRightsStore(db::Connection& connection) : connection_(connection) {}

std::vector<LocationRights> LocationRightsStore::locations()
{
    db::Query query(connection_, QStringLiteral("SELECT LocID, LocName FROM ICLOC ORDER BY LocID"));
    query.exec();
    std::vector<LocationRights> rows;
    while (query.next()) {
        LocationRights row;
        row.locId = std::int32_t(query.integer(QStringLiteral("LocID")));
        row.name = query.text(QStringLiteral("LocName"));
        rows.push_back(row);
    }
    return rows;
}

void LocationRightsStore::read(const QString& user, std::vector<LocationRights>& locations)
{
    std::map<std::pair<std::int32_t, int>, bool> held;
    db::Query query(connection_, QStringLiteral("SELECT LocID, LocType FROM UserLocs WHERE UserID = ?"));
    query.exec({user});
    while (query.next())
        held[{std::int32_t(query.integer(QStringLiteral("LocID"))), int(query.integer(QStringLiteral("LocType")))}] =
            true;
    // Sets every flag, true or false, so a list filled for one user can be reused for the next.
    for (LocationRights& location : locations)
        for (int type = 0; type < locationRightKinds; ++type)
            location.granted[type] = held.count({location.locId, type}) > 0;
}

void LocationRightsStore::save(const QString& user, const std::vector<LocationRights>& locations)
{
    db::Transaction transaction(connection_);
    // Also removes rows of locations missing from the list, so callers must pass the complete
    // list; an empty one withdraws everything.
    db::execute(connection_, QStringLiteral("DELETE FROM UserLocs WHERE UserID = ?"), {user});
    db::Query insert(connection_, QStringLiteral("INSERT INTO UserLocs (UserID, LocID, LocType) VALUES (?, ?, ?)"));
    // Flags {true, false, true} at location 7 become the rows (7, 0) and (7, 2).
    for (const LocationRights& location : locations)
        for (int type = 0; type < locationRightKinds; ++type)
            if (location.granted[type])
                insert.exec({user, int(location.locId), type});
    transaction.commit();
}

}  // namespace security
